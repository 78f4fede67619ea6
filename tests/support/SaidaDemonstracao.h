#pragma once
// The demonstration's output against its committed copy
// (tests/engine/demonstracao/): the files of a folder tree read with what
// changes from run to run taken out, and the differences of two such trees
// told file by file, row by row and field by field.
//
// What changes from run to run, and how it is taken out:
// - the output folder and the program folder (temporary folders of the
//   test) where a text names them: replaced by {SAIDA} and {PROGRAMA};
// - the date and time each log row was written (the DATA and HORA fields of
//   the LOG_ERROS files): left out of the row, as if null;
// - the digest, in the folder's HASH_ARQUIVOS_XMLS.TXT, of a file that had
//   something taken out: replaced by {MD5}.
// Everything else is compared to the byte.
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>

namespace SaidaDemonstracao {

// Relative path ("CARGA INICIAL/ORGAO.XML") -> bytes.
using Arvore = std::map<QString, QByteArray>;

inline const QString &listaDigestos()
{
    static const QString nome = QStringLiteral("HASH_ARQUIVOS_XMLS.TXT");
    return nome;
}

// The logs kept beside the run folders ("LOG_ERROS <carga>.XML.log").
inline bool ehLog(const QString &relativo) { return relativo.startsWith(QLatin1String("LOG_ERROS")); }
inline bool ehPacote(const QString &relativo)
{
    return relativo.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive) || ehLog(relativo);
}

// A folder as it stands inside an XML attribute.
inline QByteArray emAtributo(QString pasta)
{
    while (pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;")).toUtf8();
}

// Every file under `pasta`, with the run-to-run parts taken out; `pastas`
// maps each folder written into the output to the token that replaces it.
inline Arvore le(const QString &pasta, const std::vector<std::pair<QString, QString>> &pastas)
{
    std::vector<std::pair<QByteArray, QByteArray>> trocas;
    for (const auto &[caminho, marca] : pastas)
        trocas.emplace_back(emAtributo(caminho), marca.toUtf8());
    // The longer folder first, should one hold the other.
    std::sort(trocas.begin(), trocas.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    static const QRegularExpression momento(QStringLiteral(R"( (?:DATA|HORA)="[^"]*")"));

    Arvore out;
    QStringList mascarados; // files that had something taken out
    const QDir raiz(pasta);
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = raiz.relativeFilePath(caminho);
        if (relativo.startsWith(QLatin1String("README")) || relativo.startsWith(QLatin1Char('.')))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw EInOutError(QStringLiteral("Cannot open file \"%1\".").arg(caminho));
        QByteArray bytes = f.readAll();
        const QByteArray lido = bytes;
        for (const auto &[de, para] : trocas)
            bytes.replace(de, para);
        if (ehLog(relativo))
            bytes = QString::fromUtf8(bytes).remove(momento).toUtf8();
        if (bytes != lido)
            mascarados << relativo;
        out.emplace(relativo, std::move(bytes));
    }
    // The digests of the files that had something taken out.
    for (auto &[relativo, bytes] : out) {
        if (!relativo.endsWith(QLatin1Char('/') + listaDigestos()) && relativo != listaDigestos())
            continue;
        const QString dir = relativo.left(relativo.size() - listaDigestos().size());
        QList<QByteArray> linhas = bytes.split('\n');
        for (QByteArray &l : linhas) {
            const qsizetype i = l.indexOf(';');
            if (i > 0 && mascarados.contains(dir + QString::fromUtf8(l.left(i))))
                l = l.left(i + 1) + "{MD5}" + (l.endsWith('\r') ? "\r" : "");
        }
        bytes = linhas.join('\n');
    }
    return out;
}

// Writes a tree under `pasta` (made when missing).
inline void grava(const QString &pasta, const Arvore &arvore)
{
    for (const auto &[relativo, bytes] : arvore) {
        const QString caminho = pasta + QLatin1Char('/') + relativo;
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            throw EInOutError(QStringLiteral("Cannot create file \"%1\".").arg(caminho));
    }
}

// Removes every file a tree read by `le` would hold (README and dot files
// stay) and the folders left empty.
inline void apaga(const QString &pasta)
{
    const QDir raiz(pasta);
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = raiz.relativeFilePath(caminho);
        if (!relativo.startsWith(QLatin1String("README")) && !relativo.startsWith(QLatin1Char('.')))
            QFile::remove(caminho);
    }
    for (const QString &d : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(raiz.filePath(d)).rmdir(QStringLiteral("."));
}

inline QString texto(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("(nulo)");
    return QLatin1Char('"') + v.toString() + QLatin1Char('"');
}

inline QString definicao(const FieldDef &d)
{
    return d.name + QLatin1Char(':') + QString::number(int(d.type)) + QLatin1Char(':') + QString::number(d.size);
}

// The differences of two data packets of the file `arquivo`, by row and
// field; empty when they hold the same fields and rows.
inline QStringList diferencasDePacote(const QString &arquivo, const QByteArray &esperado, const QByteArray &escrito)
{
    ClientDataSet e, w;
    try {
        e.Adopt(DataPacket::readBytes(esperado, arquivo));
    } catch (const Exception &x) {
        return {arquivo + QStringLiteral(": a referência não se lê (") + x.message() + QLatin1Char(')')};
    }
    try {
        w.Adopt(DataPacket::readBytes(escrito, arquivo));
    } catch (const Exception &x) {
        return {arquivo + QStringLiteral(": o arquivo escrito não se lê (") + x.message() + QLatin1Char(')')};
    }
    QStringList out;
    const std::vector<FieldDef> &fe = e.FieldDefs(), &fw = w.FieldDefs();
    for (size_t i = 0; i < std::max(fe.size(), fw.size()); ++i) {
        const QString de = i < fe.size() ? definicao(fe[i]) : QStringLiteral("(nenhum)");
        const QString dw = i < fw.size() ? definicao(fw[i]) : QStringLiteral("(nenhum)");
        if (de != dw)
            out << arquivo + QStringLiteral(", campo %1 do cabeçalho: esperado %2, escrito %3").arg(i + 1).arg(de, dw);
    }
    if (!out.isEmpty())
        return out;
    const int ne = e.StoredRowCount(), nw = w.StoredRowCount();
    for (int r = 0; r < std::max(ne, nw); ++r) {
        const QString linha = arquivo + QStringLiteral(", linha ") + QString::number(r + 1);
        if (r >= nw) {
            out << linha + QStringLiteral(": esperada, não escrita");
            continue;
        }
        if (r >= ne) {
            out << linha + QStringLiteral(": escrita, não esperada");
            continue;
        }
        const std::vector<QVariant> ve = e.StoredRow(r), vw = w.StoredRow(r);
        for (size_t c = 0; c < fe.size(); ++c)
            if (ve[c] != vw[c] || ve[c].isValid() != vw[c].isValid())
                out << linha + QStringLiteral(", campo ") + fe[c].name + QStringLiteral(": esperado ") + texto(ve[c]) +
                           QStringLiteral(", escrito ") + texto(vw[c]);
    }
    return out;
}

// The differences of two text files by line; a line "NAME;VALUE" (the
// digest list) is told as field NAME.
inline QStringList diferencasDeTexto(const QString &arquivo, const QByteArray &esperado, const QByteArray &escrito)
{
    const QList<QByteArray> le = esperado.split('\n'), lw = escrito.split('\n');
    QStringList out;
    for (qsizetype i = 0; i < std::max(le.size(), lw.size()); ++i) {
        const QString a = i < le.size() ? QString::fromUtf8(le[i]).trimmed() : QString();
        const QString b = i < lw.size() ? QString::fromUtf8(lw[i]).trimmed() : QString();
        if (a == b)
            continue;
        const QString campo = (a.isEmpty() ? b : a).section(QLatin1Char(';'), 0, 0);
        out << arquivo + QStringLiteral(", linha %1, campo %2: esperado \"%3\", escrito \"%4\"")
                             .arg(i + 1)
                             .arg(campo, a.section(QLatin1Char(';'), 1), b.section(QLatin1Char(';'), 1));
    }
    return out;
}

// Every difference of the written tree from the expected one, one a line.
inline QStringList diferencas(const Arvore &esperado, const Arvore &escrito)
{
    QStringList out;
    for (const auto &[relativo, bytes] : esperado) {
        const auto w = escrito.find(relativo);
        if (w == escrito.end()) {
            out << relativo + QStringLiteral(": esperado, não escrito");
            continue;
        }
        if (w->second == bytes)
            continue;
        QStringList d;
        if (ehPacote(relativo))
            d = diferencasDePacote(relativo, bytes, w->second);
        else if (relativo.endsWith(listaDigestos()))
            d = diferencasDeTexto(relativo, bytes, w->second);
        if (d.isEmpty()) {
            // Same rows and fields, other bytes (the form of the packet).
            qsizetype i = 0;
            while (i < bytes.size() && i < w->second.size() && bytes[i] == w->second[i])
                ++i;
            d << relativo + QStringLiteral(": bytes diferentes a partir do byte %1 (%2 esperados, %3 escritos)")
                                .arg(i + 1)
                                .arg(bytes.size())
                                .arg(w->second.size());
        }
        out << d;
    }
    for (const auto &[relativo, bytes] : escrito)
        if (!esperado.count(relativo))
            out << relativo + QStringLiteral(": escrito, não esperado");
    return out;
}

} // namespace SaidaDemonstracao
