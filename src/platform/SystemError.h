#pragma once
// The system's reasons for a failed file operation, in words for the user.
// The C library and Qt give them in English ("No space left on device");
// the program tells them in Portuguese wherever it reports them.
#include <QString>

// The reason of the system error number `errnum` (an errno value):
// "não há espaço livre no disco", "o disco está montado somente para
// leitura", ... A number without a text of its own gives "erro <n> do
// sistema".
QString SystemErrorText(int errnum);

// `reason` in Portuguese when it is the system's own text of an error number
// (what QFile::errorString() and strerror() give, in the process's locale);
// any other text is given back as it is.
QString TranslatedErrorText(const QString &reason);
