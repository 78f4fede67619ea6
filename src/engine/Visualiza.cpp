/*
 * Serves the XML viewer with folder listings, a column sum and the manual digest file. The
 * functions share no state, but SomaColuna moves the cursor of the dataset it is given.
 */
#include "engine/Visualiza.h"

#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "platform/ClientDataSet.h"
#include "platform/DigestList.h"
#include "platform/FileFinder.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace Visualiza {

QStringList ArquivosXML(const QString &pasta)
{
    QStringList nomes;
    const QDir dir(FileFinder::resolve(NativePath(pasta)));
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden))
        if (n.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
            nomes << n;
    // Names that differ only in case compare equal at first, so the exact comparison settles their
    // order and keeps the list the same each time.
    std::sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c ? c < 0 : a < b;
    });
    return nomes;
}

bool PastaDosPadroes(const QStringList &arquivos)
{
    return arquivos.contains(QStringLiteral("VERSAO.XML"), Qt::CaseInsensitive);
}

bool ArquivoAssinavel(const QString &arquivo)
{
    return arquivo.compare(QLatin1String("MOVIMENTO_MATERIAL.XML"), Qt::CaseInsensitive) == 0;
}

Soma SomaColuna(ClientDataSet &ds, const QString &campo)
{
    Soma s;
    Field &f = ds.FieldByName(campo);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QString t = f.AsString().trimmed();
        if (t.isEmpty())
            continue;
        // Points and commas count alike as the decimal mark, so more than one of them is refused:
        // "12.50" is 12.5, but "1.234,56" becomes "1,234,56" and stops the sum.
        t.replace(u'.', u',');
        bool ok = t.count(u',') <= 1;
        const double v = ok ? QString(t).replace(u',', u'.').toDouble(&ok) : 0;
        if (!ok || !std::isfinite(v)) {
            // The message is built before First moves the cursor, because both the text and RecNo
            // come from the current record. On this return valor holds only a partial sum; check
            // ok before using it.
            s.mensagem = QStringLiteral("O valor \"%1\" da linha %2 da coluna %3 não é um número. Soma não efetuada.")
                             .arg(f.AsString())
                             .arg(ds.RecNo())
                             .arg(campo);
            ds.First();
            return s;
        }
        s.valor += v;
    }
    ds.First();
    s.ok = true;
    s.mensagem = QStringLiteral("Soma: ") + Formatar(s.valor, QStringLiteral("###.###.###.##0,000")).trimmed() +
                 QStringLiteral("\r\rObservação: Para colunas de valores cuja a decimal for maior que 2 casas em "
                                "nosso sistema\resta soma não será precisa, pois os campos no XML do layout do "
                                "ZELBO tem no maximo 2 casas.");
    return s;
}

QString GeraAssinatura(const QString &pasta, const QString &arquivo)
{
    const QString nativa = FileFinder::resolve(NativePath(pasta));
    // The digest is computed before the list is written, so a file that cannot be read leaves the
    // previous digest file in place.
    const QString linha = DigestLine(arquivo, MtdMD5File(FileFinder::findInDir(nativa, arquivo)));
    const QString hash = QDir(nativa).filePath(ArquivoHashManual);
    WriteDigestList(FileFinder::resolve(hash), {linha});
    return QStringLiteral("Assinatura do Arquivo \"") + arquivo + QStringLiteral("\" foi gerada com Sucesso!\r\rLocal: ") +
           hash;
}

} // namespace Visualiza
