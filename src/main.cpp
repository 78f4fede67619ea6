#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QZV/QX (2016)"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("QZV/QX (2016)"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
