/*
 * Keeps an exception thrown in an event handler from leaving through Qt's event loop: notify
 * catches it and handleException shows it, in the installed exception form or else a message box.
 */
#include "QzvqxApplication.h"

#include "BaseDados.h"
#include "Exceptions.h"
#include "MessageService.h"
#include "uAppException.h"

QzvqxApplication::QzvqxApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void QzvqxApplication::handleException(QObject *sender, const std::exception &error)
{
    if (appExceptionInstalled()) {
        frmAppException->AppException(sender, error);
        return;
    }
    const auto *ex = dynamic_cast<const Exception *>(&error);
    const QString text = ex ? ex->message() : QString::fromUtf8(error.what());
    // This already runs inside a catch block of notify, so a failure to show the box is dropped
    // rather than thrown onwards.
    try {
        MessageService::show({text, QStringLiteral("Erro"), MsgIcon::Error, mbOK, mrOk, {}, activeWindow()});
    } catch (...) {
    }
}

bool QzvqxApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EProgramEnd &) {
        // The user was told why before it was raised: the program ends.
        exit(1);
    } catch (const std::exception &e) {
        handleException(receiver, e);
    }
    return false;
}
