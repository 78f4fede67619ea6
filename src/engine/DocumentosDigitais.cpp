/*
 * Turns the blobs a query returns into files of the load-type folder and stores each file's name
 * back in its document's row. ExportaDocumentos works in two phases: with the cursor open it
 * checks, names and writes one file per row and collects the keys of those written; with the
 * cursor gone it updates their rows. PastaDocumentos holds the folder's listing for one export and
 * keeps it in step with each write. Trouble with a single document is logged on the TGeracao and
 * the loop moves on, while a failing query raises to the caller. DocumentoNaPasta shares none of
 * this state and asks the disk at each call.
 */
#include "engine/DocumentosDigitais.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileFinder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace {

// A stored extension makes a file name only as 1 to 4 letters or digits.
bool extensaoValida(const QString &ext)
{
    if (ext.isEmpty() || ext.size() > 4)
        return false;
    // Compared by ASCII ranges, so accented letters are refused, and so is a stored dot: "pdf"
    // passes, ".pdf" does not.
    for (QChar c : ext)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}

// Keeps folder + name inside the folder. The test for ".." looks anywhere in the text, so
// "a..b.pdf" is refused too.
bool nomeSimples(const QString &nome)
{
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           !nome.contains(QLatin1Char(':')) && !nome.contains(QLatin1String(".."));
}

// The entries of the load-type folder by upper-case name, listed once per
// export, so that a file spelled in another case is replaced.
class PastaDocumentos {
public:
    explicit PastaDocumentos(const QString &pasta) : m_pasta(pasta)
    {
        const QStringList nomes =
            QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &n : nomes)
            m_porMaiusculas[n.toUpper()] << n;
    }

    // Writes `bytes` as `nome` whole or not at all (a link under that name
    // is replaced, never followed), then removes the other spellings of the
    // name. Raises EInOutError.
    void grava(const QString &nome, const QByteArray &bytes)
    {
        // The write comes first: when it raises, the other spellings are still on disk and the
        // listing is unchanged.
        WriteFileAtomically(m_pasta + nome, bytes);
        QStringList &mesmos = m_porMaiusculas[nome.toUpper()];
        for (const QString &outro : std::as_const(mesmos)) {
            const QFileInfo o(m_pasta + outro);
            // isDir() follows links, so isSymLink() is asked first: a link to a folder is removed
            // as a link, while a real folder stays.
            if (outro != nome && (o.isSymLink() || !o.isDir()))
                QFile::remove(m_pasta + outro);
        }
        // Remembers the spelling just written, so a later document of the same export whose name
        // differs in case alone (".pdf", then ".PDF") replaces this file.
        mesmos = QStringList{nome};
    }

private:
    QString m_pasta;
    QHash<QString, QStringList> m_porMaiusculas;
};

// A written file and the key of its document, held until the cursor is closed. The key parts stay
// as the QVariants the query gave, untrimmed, so that the UPDATE matches the stored values.
struct NomeGravado {
    QString nome;
    QVariant numero, tipo, chave;
};

} // namespace

// The cut comes before the padding, so "12345" and "12349" both go on as "1234" and get the same
// number.
QString NumeroArquivoDocumento(const QString &numero) { return StrZero(5, numero.left(4)); }

bool DocumentoNaPasta(const TGeracao &g, const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty() || !nomeSimples(n))
        return false;
    // Looked for afresh: the folder gains files while the run exports them.
    QString pasta = g.PastaNativa();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // The exact spelling is tried first; the folder is searched when that fails.
    QFileInfo f(pasta + n);
    if (!f.exists())
        f.setFile(FileFinder::findInDir(pasta, n));
    return f.exists() && !f.isDir();
}

void ExportaDocumentos(TGeracao &g, const TExportacaoDocumentos &e)
{
    QString pasta = g.PastaNativa();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    PastaDocumentos destino(pasta);

    // The flag is set before Log and stays set on g afterwards, which is why the error path below
    // clears it for itself.
    auto advertencia = [&g](const QString &descricao, const QString &resolver) {
        g.Advertencia = true;
        g.Log(descricao, resolver, 0);
    };

    std::vector<NomeGravado> gravados;
    QHash<QString, QString> documentoDoNome; // file name -> document number that took it
    {
        // The inner block ends the query before the UPDATEs run on the same connection and table.
        QSqlQuery q(DM->Conexao.db());
        // Must precede the execution: a forward-only result lets Qt drop the rows already passed
        // instead of caching them, blobs included.
        q.setForwardOnly(true);
        if (!q.prepare(e.sql))
            throw SqlConnection::errorFrom(q.lastError());
        SqlConnection::Bind(q, e.params);
        if (!q.exec())
            throw SqlConnection::errorFrom(q.lastError());
        const QSqlRecord rec = q.record();
        const int iNumero = rec.indexOf(QStringLiteral("NUMERO")), iTipo = rec.indexOf(QStringLiteral("TIPO")),
                  iChave = rec.indexOf(QStringLiteral("CHAVE")),
                  iDoc = rec.indexOf(QStringLiteral("PLICDOC_NUMERODOCUMENTO")),
                  iBlob = rec.indexOf(QStringLiteral("ARQDIGITAL")), iExt = rec.indexOf(QStringLiteral("TPARQDIGITAL"));
        while (q.next()) {
            if (q.isNull(iBlob))
                continue;
            const QString numero = q.value(iNumero).toString();
            const QString chave = q.value(iChave).toString().trimmed();
            const QString identifica = QStringLiteral(" (Documento n.º ") + numero + QStringLiteral(" - ") +
                                       e.rotuloChave + QStringLiteral(": ") + chave + QLatin1Char(')');
            const QString ext = q.value(iExt).toString().trimmed();
            if (!extensaoValida(ext)) {
                advertencia(QStringLiteral("Extensão do Arquivo Digital inválida: \"") + ext + QLatin1Char('"') +
                                identifica,
                            e.resolverNome);
                continue;
            }
            // With prefix "CONT_", year "2016", month "03", document "12" and extension "pdf" this
            // gives "CONT_201603_00012.pdf".
            const QString nome = e.prefixo + g.Ano() + g.Mes() + QLatin1Char('_') +
                                 NumeroArquivoDocumento(q.value(iDoc).toString()) + QLatin1Char('.') + ext;
            // A document that cannot be written whole is an error of the
            // current file: a file naming a document that is not beside it
            // is not written.
            try {
                destino.grava(nome, q.value(iBlob).toByteArray());
            } catch (const EInOutError &ex) {
                g.Advertencia = false;
                g.Log(ex.message() + identifica, kResolverFalhaGravacao, 0);
                // Skips the bookkeeping below: the document keeps the name its row had and does
                // not count as owner of this one.
                continue;
            }
            // Asked after the write, so a replacement is reported once it has happened. The insert
            // below overwrites the owner, so a third document of the same name is told of the
            // second, not the first.
            const QString anterior = documentoDoNome.value(nome.toUpper());
            if (!anterior.isEmpty())
                advertencia(QStringLiteral("O Arquivo Digital \"") + nome + QStringLiteral("\" do Documento n.º ") +
                                anterior + QStringLiteral(" foi substituído pelo do Documento n.º ") + numero +
                                QStringLiteral(", que recebe o mesmo nome (") + e.rotuloChave + QStringLiteral(": ") +
                                chave + QLatin1Char(')'),
                            e.resolverNome);
            documentoDoNome.insert(nome.toUpper(), numero);
            gravados.push_back({nome, q.value(iNumero), q.value(iTipo), q.value(iChave)});
        }
    }
    if (gravados.empty())
        return;

    SqlConnection &c = DM->Conexao;
    // Inside a transaction of the caller the updates join it, and its commit or rollback is left
    // to the caller.
    const bool propria = !c.InTransaction();
    try {
        if (propria)
            c.StartTransaction();
        for (const NomeGravado &n : gravados)
            c.Exec(QStringLiteral("UPDATE DOCUMENTOS_RTF SET NOME_ARQDIGITAL_QZV = :NOME "
                                  "WHERE NUMERO = :NUMERO AND TIPO = :TIPO AND CHAVE = :CHAVE"),
                   {{QStringLiteral("NOME"), n.nome},
                    {QStringLiteral("NUMERO"), n.numero},
                    {QStringLiteral("TIPO"), n.tipo},
                    {QStringLiteral("CHAVE"), n.chave}});
        if (propria)
            c.Commit();
    } catch (const std::exception &ex) {
        // StartTransaction is inside the try as well; if it is what failed, there is nothing to
        // roll back.
        if (propria && c.InTransaction())
            c.Rollback();
        advertencia(QStringLiteral("Não foi possível gravar os nomes dos arquivos exportados: ") +
                        QString::fromUtf8(ex.what()),
                    QStringLiteral("Gere o arquivo novamente."));
    }
}
