#include "qt/program_icon.h"

#include <QApplication>
#include <QIcon>

namespace qbx::qt {

void UseProgramIcon() {
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quillbox"),
                                                 QIcon(QStringLiteral(":/icons/quillbox.png"))));
}

}  // namespace qbx::qt
