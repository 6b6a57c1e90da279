// Starts Qt Core's application object and ends: the least a Qt program pays to start.

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return 0;
}
