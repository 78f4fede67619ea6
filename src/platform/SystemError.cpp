/*
 * Words system errors in Portuguese, starting either from an errno value or from text the C
 * library already produced. The text route looks the message up in a table built from strerror to
 * recover its number, then goes through the same switch as the number route, so an error reads the
 * same either way.
 */
#include "platform/SystemError.h"

#include <QHash>

#include <cerrno>
#include <cstring>

// The phrases start in lower case and have no final period, so they fit inside a longer sentence.
QString SystemErrorText(int errnum)
{
    switch (errnum) {
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário se esgotou");
    case EFBIG:
        return QStringLiteral("o arquivo passou do tamanho máximo que o disco ou o sistema permitem");
    case EROFS:
        return QStringLiteral("o disco ou a pasta está montado somente para leitura");
    case EACCES:
    case EPERM:
        return QStringLiteral("o usuário não tem permissão para isso");
    case ENOENT:
        return QStringLiteral("o arquivo ou a pasta não existe");
    case ENOTDIR:
        return QStringLiteral("uma parte do caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("o caminho é uma pasta");
    case EEXIST:
        return QStringLiteral("já existe um arquivo com esse nome");
    case ENOTEMPTY:
        return QStringLiteral("a pasta não está vazia");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo ou da pasta é longo demais");
    case ELOOP:
        return QStringLiteral("o caminho tem atalhos (links) demais ou em círculo");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais");
    case ENOMEM:
        return QStringLiteral("falta memória");
    case EBUSY:
        return QStringLiteral("o arquivo ou a pasta está em uso");
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso por um programa");
    case EXDEV:
        return QStringLiteral("a origem e o destino estão em discos diferentes");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("o dispositivo não existe ou não está disponível");
    case ESTALE:
        return QStringLiteral("o arquivo na rede não está mais disponível");
    case EAGAIN:
        return QStringLiteral("o recurso está temporariamente indisponível");
    case EINTR:
        return QStringLiteral("a operação foi interrompida");
    case EINVAL:
        return QStringLiteral("operação inválida para esse arquivo");
    case ETIMEDOUT:
        return QStringLiteral("o tempo de espera se esgotou");
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
        return QStringLiteral("a rede não está disponível");
    // The number stays in the text for values without a phrase: 0 gives "erro 0 do sistema".
    default:
        return QStringLiteral("erro %1 do sistema").arg(errnum);
    }
}

QString TranslatedErrorText(const QString &reason)
{
    // The system's texts of every error number, as this process words them.
    static const QHash<QString, int> numeros = [] {
        // Filled once, on the first call, so the keys keep the locale in force then.
        QHash<QString, int> h;
        for (int n = 1; n < 256; ++n) {
            const QString texto = QString::fromLocal8Bit(std::strerror(n));
            // Placeholder texts for unassigned numbers stay out; when two numbers share a text,
            // the lower one is kept.
            if (!texto.startsWith(QLatin1String("Unknown error")) && !h.contains(texto))
                h.insert(texto, n);
        }
        return h;
    }();
    // The whole text must match, case included: "No such file or directory" is found, but with a
    // file name in front it is not. Trimming serves only the lookup; an unmatched reason returns
    // with its spaces.
    const auto it = numeros.constFind(reason.trimmed());
    return it == numeros.constEnd() ? reason : SystemErrorText(it.value());
}
