#include "app/ui/QzvqxApplication.h"

#include "platform/ui/CaixasMensagem.h"

#include "app/BaseDados.h"
#include "platform/Exceptions.h"
#include "platform/MessageService.h"
#include "app/uAppException.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QzvqxApplication::QzvqxApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    InstalaTraducao(*this);
    InstalaCaixasDeMensagem();
}

bool QzvqxApplication::InstalaTraducao(QCoreApplication &app)
{
    // Brazilian Portuguese for Qt's own texts too: the standard buttons and
    // dialogs read "Sim", "Não", "Cancelar" like the rest of the program.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    auto *qt = new QTranslator(&app);
    if (!qt->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

void QzvqxApplication::handleException(QObject *sender, const std::exception &error)
{
    if (appExceptionInstalled()) {
        frmAppException->AppException(sender, error);
        return;
    }
    const auto *ex = dynamic_cast<const Exception *>(&error);
    const QString text = ex ? ex->message() : QString::fromUtf8(error.what());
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
