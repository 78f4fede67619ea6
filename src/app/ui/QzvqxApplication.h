#pragma once
// The program's application object: every error that an event handler lets
// escape ends here instead of ending the program, and is shown to the user
// by the application-wide handler (uAppException) once it is installed, or
// in a plain error box before that.
#include <QApplication>
#include <exception>

class QzvqxApplication : public QApplication {
    Q_OBJECT
public:
    QzvqxApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows an error nobody caught, as notify() does; for code that runs
    // outside the event loop (start-up, shutdown).
    static void handleException(QObject *sender, const std::exception &error);

    // The Brazilian locale and Qt's Portuguese (Brazil) translation
    // (qtbase_pt_BR.qm of the Qt installation); false when the translation
    // is not installed (Qt's texts then stay in English).
    static bool InstalaTraducao(QCoreApplication &app);
};
