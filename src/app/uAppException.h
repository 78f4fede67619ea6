#pragma once
// Application-wide handler of errors that no code of the program catches:
// one message per error, in Portuguese, chosen by the kind of the error and
// its text; a lost database connection is also reconnected (and, should that
// fail, the next statement tries again).
//
// Kinds, as this program raises them:
// - EFirebirdError (SqlConnection.h): a failure the database reported
//   (unknown table or column, constraint, update conflict, lost connection).
// - EDatabaseError otherwise: a refusal of the dataset layer ("Field 'X'
//   must have a value", "<ds>: Field 'X' not found", "Dataset not in edit or
//   insert mode", a value out of a field's range, ...).
// - EConvertError: a text that is not a valid number or date.
// - EFirebirdStatusError: a failure reported with Firebird's numeric status
//   code by a native client interface. The program does its database work
//   through the QIBASE driver, which gives no status code, so none of its
//   errors is of this kind today.
// - anything else (Exception, std::exception).
#include "platform/Exceptions.h"

#include <QObject>
#include <exception>

class EFirebirdStatusError : public Exception {
public:
    EFirebirdStatusError(long statusCode, const QString &message) : Exception(message), m_code(statusCode) {}
    long StatusCode() const { return m_code; }

private:
    long m_code;
};

// Holder of the handler; created once, owned by the application.
class TfrmAppException : public QObject {
    Q_OBJECT
public:
    explicit TfrmAppException(QObject *owner = nullptr);
    ~TfrmAppException() override;

    // Shows the message for `error`; never raises. A reconnection that fails
    // after a lost connection is shown in turn (without trying again).
    void AppException(QObject *sender, const std::exception &error);

    // Message of a Firebird status code; "" for codes without one (nothing
    // is shown for them).
    static QString MensagemStatus(long statusCode, const QString &message);

private:
    // A connection that is lost or could not be made: the user is told
    // (`M` says why and what to do), and the connection is made again.
    void reconecta(QObject *sender, const QString &M);
};

extern TfrmAppException *frmAppException;

// Creates frmAppException when it does not exist yet and makes its handler
// the one uncaught errors reach (QzvqxApplication); later calls only
// re-assign it.
void verificaAppException();
bool appExceptionInstalled();

// Who to call when the database is corrupt: name and e-mail address of the
// support, from "ZUNT.INI", section "QZVQX", keys "ContatoSuporte" and
// "EmailSuporte" (the maker's web address of the structure messages is
// SiteFabricante of Instalacao.h, same section).
QString ContatoSuporte();
