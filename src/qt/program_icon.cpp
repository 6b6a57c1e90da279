#include "qt/program_icon.h"

#include <QApplication>
#include <QIcon>

namespace qbx::qt {

void UseProgramIcon() {
    // Not looked up in the desktop's icon theme, which holds the same picture: that would
    // read the theme's folders at every start.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillbox.png")));
}

}  // namespace qbx::qt
