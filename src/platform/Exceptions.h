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

// A text that is not a valid number or date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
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
