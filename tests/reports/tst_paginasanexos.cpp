// Every annex of the hub and the balance verification statement printed over
// the demonstration database, for the consolidated view and for an entity,
// month by month, with the signatures: no text of any page runs out of the
// printable area, none is cut at the edge of its own cell, and no text block
// leaves lines out. Texts are measured in the font they print with and placed
// as the printer draws them (a justified line spread over its width).
#include "platform/Report.h"
#include "reports/CatalogoAnexos.h"
#include "reports/RegistroAnexos.h"
#include "reports/ui/UAnexoXXVI.h"
#include "ImpressaoAnexo.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace {

// Below this (mm) a difference is the measuring's own.
constexpr double kFolga = 0.05;

// What of the pages is cut or out of the printable area, one line each.
QStringList cortes(const ReportDocument &doc)
{
    QStringList out;
    for (size_t n = 0; n < doc.pages.size(); ++n) {
        const ReportPage &p = doc.pages[n];
        const QRectF area = doc.printableArea(p);
        for (const ReportPageItem &i : p.items) {
            if (i.kind != ReportPageItem::Kind::Text || i.text.trimmed().isEmpty())
                continue;
            const QString onde = QStringLiteral("página %1, %2 \"%3\"").arg(n + 1).arg(i.name, i.text);
            // A tab, or any other control, is drawn each device its own way.
            if (std::any_of(i.text.cbegin(), i.text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
                out << onde + QStringLiteral(": caractere de controle no texto");
            auto [esquerda, direita] = reportTextSpan(i);
            if (i.clip) {
                if (direita - esquerda > i.rect.width() + kFolga)
                    out << onde + QStringLiteral(": cortado na sua célula (%1 mm de %2)")
                                      .arg(direita - esquerda, 0, 'f', 1)
                                      .arg(i.rect.width(), 0, 'f', 1);
                esquerda = qMax(esquerda, i.rect.left());
                direita = qMin(direita, i.rect.right());
            }
            if (esquerda < area.left() - kFolga || direita > area.right() + kFolga ||
                i.rect.top() < area.top() - kFolga || i.rect.bottom() > area.bottom() + kFolga)
                out << onde + QStringLiteral(": fora da área de impressão (de %1 a %2 mm, a área de %3 a %4)")
                                  .arg(esquerda, 0, 'f', 1)
                                  .arg(direita, 0, 'f', 1)
                                  .arg(area.left(), 0, 'f', 1)
                                  .arg(area.right(), 0, 'f', 1);
            if (i.linesLeftOut)
                out << onde + QStringLiteral(": linhas seguintes deixadas de fora");
        }
    }
    return out;
}

} // namespace

class TstPaginasAnexos : public QObject {
    Q_OBJECT

    AmbienteAnexos m_amb;

private Q_SLOTS:
    void initTestCase()
    {
        m_amb.abre();
        for (const char *cod : {"0", "1"})
            gravaAssinaturas(QString::fromLatin1(cod), true, true, true);
    }
    void cleanupTestCase() { m_amb.fecha(); }

    void paginas_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("cod");
        int anexos = 0;
        for (const ItemAnexo &a : CatalogoAnexos()) {
            if (!RegistroAnexos::Descricao(a.item) && !JanelasAnexos::ImpressaoDe(a.item))
                continue;
            ++anexos;
            const QString nome = a.numero.isEmpty() ? QStringLiteral("Termo") : a.numero;
            for (const char *cod : {"0", "1"})
                QTest::newRow(qPrintable(nome + QStringLiteral(", entidade ") + QLatin1String(cod)))
                    << a.item << QString::fromLatin1(cod);
        }
        QVERIFY(anexos >= 30);
    }

    // Every month of the year, each print looked at.
    void paginas()
    {
        QFETCH(int, item);
        QFETCH(QString, cod);
        QStringList falhas;
        int paginas = 0;
        for (int m = 1; m <= 12; ++m) {
            const ContextoAnexo c = contextoAnexo(cod, QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), true);
            ReportDocument doc;
            if (RegistroAnexos::Descricao(item)) {
                doc = imprimeAnexo(item, c);
            } else {
                // Annex XXVI prints from its window, every kind of acquisition ticked.
                TFrmAnexoXXVI janela(c);
                for (QCheckBox *b : janela.findChildren<QCheckBox *>())
                    b->setChecked(true);
                doc = captaRelatorio([&] { janela.btnImprimir->click(); });
            }
            QVERIFY(doc.pageCount() > 0);
            paginas += doc.pageCount();
            for (const QString &f : cortes(doc))
                falhas << QStringLiteral("mês %1, ").arg(m) + f;
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.mid(0, 30).join(QLatin1Char('\n'))));
        QVERIFY(paginas >= 12);
    }
};

QTEST_MAIN(TstPaginasAnexos)
#include "tst_paginasanexos.moc"
