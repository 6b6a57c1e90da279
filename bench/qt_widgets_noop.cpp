// Starts a widgets application, as the window program does, and ends before showing
// anything. Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return 0;
}
