#pragma once
// Error classes of the program. Every error that reaches the application-wide
// handler is one of these (or a std::exception); the handler decides the
// message by class and text.
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is not a valid number or date. Every one the program raises is
// made here, in the user's language: the error handler shows it after its own
// words ("Data ou Número Inválido. ... O seguinte Erro Ocorreu:").
class EConvertError : public Exception {
public:
    using Exception::Exception;

    // "'<value>' não é ...", the value between apostrophes as it was given.
    static EConvertError notInteger(const QString &value) { return notA(value, u"um valor inteiro válido"); }
    static EConvertError notNumber(const QString &value) { return notA(value, u"um número válido"); }
    static EConvertError notDate(const QString &value) { return notA(value, u"uma data válida"); }
    static EConvertError notTime(const QString &value) { return notA(value, u"uma hora válida"); }
    static EConvertError notDateTime(const QString &value) { return notA(value, u"uma data e hora válida"); }
    static EConvertError notBoolean(const QString &value) { return notA(value, u"um valor lógico válido"); }
    // Day, month and year that make no date.
    static EConvertError badDateParts()
    {
        return EConvertError(QStringLiteral("Argumento inválido para compor uma data"));
    }

private:
    static EConvertError notA(const QString &value, const char16_t *what)
    {
        return EConvertError(QLatin1Char('\'') + value + QStringLiteral("' não é ") + QString::fromUtf16(what));
    }
};

// Arithmetic out of range (an amount too large for the fixed-point form).
class EInvalidOp : public Exception {
public:
    using Exception::Exception;
};

// Errors of the dataset and database layer. The texts are the ones the error
// translation keys on ("Key violation", "Field 'X' must have a value", ...).
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// File input and output failures; the message names the file.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
