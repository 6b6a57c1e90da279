#include "qt/image_formats.h"

#include <QApplication>
#include <QStringList>

namespace qbx::qt {

void UseBuiltInImageFormatsOnly() {
    // A desktop's own style may come from a plugin: it is made before the plugin folders
    // are forgotten.
    QApplication::style();
    QCoreApplication::setLibraryPaths(QStringList());
}

}  // namespace qbx::qt
