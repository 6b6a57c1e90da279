#include "qt/desktop_identity.h"

#include <QApplication>
#include <QIcon>

namespace qbx::qt {

namespace {

// The desktop file, the metainfo and the icon files carry this name (data/).
constexpr char kDesktopId[] = "org.quillbox.Quillbox";

char kNameOption[] = "-name";
char kInstanceName[] = "quillbox";

}  // namespace

std::vector<char*> ArgumentsWithWindowClass(int argc, char* argv[]) {
    std::vector<char*> arguments(argv, argv + argc);
    // Qt's X11 platform takes the last -name it finds.
    arguments.push_back(kNameOption);
    arguments.push_back(kInstanceName);
    arguments.push_back(nullptr);
    return arguments;
}

void SetDesktopIdentity() {
    QApplication::setApplicationName(QStringLiteral("Quillbox"));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
    const QString id = QLatin1String(kDesktopId);
    QApplication::setWindowIcon(
        QIcon::fromTheme(id, QIcon(QStringLiteral(":/icons/") + id + QStringLiteral(".png"))));
}

}  // namespace qbx::qt
