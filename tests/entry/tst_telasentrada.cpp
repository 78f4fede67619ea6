// Every entry form of the catalogue of manual entries, and the annex entry
// forms, opened on a 1024x768 and on a 1366x768 screen over a copy of the
// demonstration database: the form stays on the screen, no control is cut
// by the control that holds it, every caption and every value of the rows
// is shown whole (a long text given room for 400 pixels of it), and every
// list shows at least five rows. The council member's CPF lines up with the
// fields below it. The keyboard leaves every list and grid of every form.
#include "AmbienteEntrada.h"
#include "SaiDasListas.h"
#include "TelasTeste.h"
#include "entry/ui/ItensManuais.h"
#include "entry/ui/UConselho.h"
#include "entry/ui/UEntrada.h"
#include "entry/ui/UListaManual.h"
#include "platform/ui/Telas.h"
#include "reports/ui/UDigAnexos.h"
#include "reports/ui/UDigContribuicao.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// Opens one form, owned by `dono`.
using Abertura = std::function<QDialog *(QWidget *dono)>;
Q_DECLARE_METATYPE(Abertura)

namespace {

// A value wider than this (in pixels) is a long text: a single-line edit, a
// combo box or a grid column may show part of it, but gives it that much
// room.
constexpr int kTextoLongo = 400;

// A part of a composite control (the line of a date edit, the list of a
// combo box, the header of a grid): judged with the control that holds it.
bool parteDeOutro(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QTabBar *>(p) ||
            qobject_cast<const QCalendarWidget *>(p) || qobject_cast<const QLineEdit *>(p))
            return true;
    return false;
}

// Room for text inside a line edit.
int larguraUtil(const QLineEdit *e)
{
    const int moldura = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    return e->width() - 2 * moldura - m.left() - m.right() - 4; // 2 px each side, as the edit draws
}

int larguraUtil(const QComboBox *c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() -
           (c->isEditable() ? 4 : 0);
}

// A value shown in `util` pixels, when it is cut there.
QStringList valorCortado(const QString &nome, const QString &valor, const QFontMetrics &fm, int util)
{
    const int precisa = qMin(fm.horizontalAdvance(valor), kTextoLongo);
    if (precisa <= util)
        return {};
    return {QStringLiteral("%1: \"%2\" cortado (%3 px de %4)").arg(nome, valor).arg(util).arg(precisa)};
}

// What a grid cuts: fewer than five rows in sight, captions and values cut
// in their columns.
QStringList gradeCortada(const QTableView *g)
{
    QStringList out;
    const QString nome = nomeDe(g);
    const int linha = g->verticalHeader()->defaultSectionSize();
    if (g->viewport()->height() < 5 * linha)
        out << QStringLiteral("%1: %2 px de altura útil, menos de cinco linhas de %3 px")
                   .arg(nome)
                   .arg(g->viewport()->height())
                   .arg(linha);
    const QAbstractItemModel *m = g->model();
    if (!m)
        return out;
    const QHeaderView *h = g->horizontalHeader();
    // A cell needs what its delegate asks for, and the grid line.
    QStyleOptionViewItem opcao;
    opcao.initFrom(g);
    const int linhaDaGrade = g->showGrid() ? 1 : 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const int largura = h->sectionSize(c);
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        if (h->isVisible() && largura < h->sectionSizeHint(c))
            out << QStringLiteral("%1: título \"%2\" cortado (%3 px de %4)")
                       .arg(nome, titulo)
                       .arg(largura)
                       .arg(h->sectionSizeHint(c));
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, c);
            const QString valor = i.data().toString();
            const int precisa = qMin(g->itemDelegateForIndex(i)->sizeHint(opcao, i).width() + linhaDaGrade,
                                     kTextoLongo);
            if (largura < precisa) {
                out << QStringLiteral("%1: valor \"%2\" cortado na coluna \"%3\" (%4 px de %5)")
                           .arg(nome, valor, titulo)
                           .arg(largura)
                           .arg(precisa);
                break;
            }
        }
    }
    return out;
}

// Captions and values the controls of `janela` cut, controls cut by the
// control that holds them, and grids as gradeCortada tells.
QStringList cortes(QWidget *janela)
{
    QStringList out;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")) ||
            parteDeOutro(w, janela))
            continue;
        const QString nome = nomeDe(w);
        const QWidget *pai = w->parentWidget();
        if (!pai->rect().contains(w->geometry()))
            out << QStringLiteral("%1 cortado por %2 (%3 fora de %4)")
                       .arg(nome, nomeDe(pai), QDebug::toString(w->geometry()), QDebug::toString(pai->rect()));
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty())
                continue;
            const bool inteiro = l->wordWrap() ? l->height() >= l->heightForWidth(l->width())
                                               : l->width() >= l->sizeHint().width() &&
                                                     l->height() >= l->sizeHint().height();
            if (!inteiro)
                out << QStringLiteral("%1: \"%2\" cortado em %3").arg(nome, l->text(), QDebug::toString(l->size()));
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (!b->text().isEmpty() && b->width() < b->minimumSizeHint().width())
                out << QStringLiteral("%1: \"%2\" cortado em %3 px").arg(nome, b->text()).arg(b->width());
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            out << valorCortado(nome, e->displayText(), e->fontMetrics(), larguraUtil(e));
        } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
            if (const QLineEdit *linha = s->findChild<QLineEdit *>())
                out << valorCortado(nome, s->text(), s->fontMetrics(), larguraUtil(linha));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            out << valorCortado(nome, c->currentText(), c->fontMetrics(), larguraUtil(c));
        } else if (auto *g = qobject_cast<QTableView *>(w)) {
            out << gradeCortada(g);
        }
    }
    return out;
}

// The rows of a frame form one after another, each looked at.
QStringList cortesPorLinha(QDialog *d)
{
    auto *f = qobject_cast<TFrmEntrada *>(d);
    if (!f || !f->Cds.Active() || f->Cds.IsEmpty())
        return cortes(d);
    QStringList out;
    for (f->Cds.First(); !f->Cds.Eof(); f->Cds.Next()) {
        f->Ds->DataChanged();
        assenta();
        for (const QString &c : cortes(d))
            if (!out.contains(c))
                out << c;
    }
    return out;
}

// Every form of the catalogue of manual entries, by its code, and the annex
// entry forms.
QList<QPair<QString, Abertura>> formulariosDoCatalogo()
{
    QList<QPair<QString, Abertura>> formularios;
    TFrmListaManual catalogo;
    for (QTreeWidgetItemIterator it(catalogo.ListaManual); *it; ++it) {
        const QString codigo = (*it)->text(0).left(5);
        if (const ItemManual item = ItemDoCatalogo(codigo); item.formulario)
            formularios << qMakePair(codigo, Abertura(item.formulario));
    }
    for (const QString &anexo : AnexosDigitados())
        formularios << qMakePair(QStringLiteral("Anexo ") + anexo, Abertura([anexo](QWidget *dono) -> QDialog * {
                                     return NovoFrmDigAnexo(anexo, dono);
                                 }));
    for (const char *anexo : {"VII", "VIII"})
        formularios << qMakePair(QStringLiteral("Anexo ") + QLatin1String(anexo),
                                 Abertura([anexo](QWidget *dono) -> QDialog * {
                                     return new TFrmDigContribuicao(QString::fromLatin1(anexo), dono);
                                 }));
    return formularios;
}

} // namespace

class TstTelasEntrada : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteEntrada> m_amb;

private Q_SLOTS:
    void initTestCase()
    {
        m_amb = std::make_unique<AmbienteEntrada>();
        DialogosCabemNaTela(); // as the program does
    }
    void cleanupTestCase() { m_amb.reset(); }

    void formularios_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<Abertura>("abre");
        for (const char *t : {"S1024", "S1366"})
            for (const auto &[codigo, abre] : formulariosDoCatalogo())
                QTest::newRow(qPrintable(QLatin1String(t) + QLatin1Char(' ') + codigo))
                    << QString::fromLatin1(t) << codigo << abre;
    }

    // The form shown over a window that fills the screen.
    void formularios()
    {
        QFETCH(QString, tela);
        QFETCH(Abertura, abre);
        QScreen *s = ::tela(tela);
        QVERIFY(s);
        QWidget dono;
        dono.setScreen(s);
        dono.setGeometry(s->availableGeometry());
        dono.show();
        std::unique_ptr<QDialog> d(abre(&dono));
        QVERIFY(d);
        d->setScreen(s);
        d->move(s->availableGeometry().topLeft());
        d->show();
        assenta();
        QVERIFY2(s->availableGeometry().contains(d->frameGeometry()),
                 qPrintable(QStringLiteral("%1 fora da tela %2")
                                .arg(QDebug::toString(d->frameGeometry()), QDebug::toString(s->availableGeometry()))));
        const QStringList c = cortesPorLinha(d.get());
        QVERIFY2(c.isEmpty(), qPrintable(c.join(QLatin1Char('\n'))));
        d->close();
    }

    // From every list and grid of each form, clicked and moved to another
    // row by the arrows, the clerk reaches a button of the form by Tab
    // (Ctrl+Tab out of a grid being edited), and back by Shift+Tab.
    void tecladoSaiDasListas_data()
    {
        QTest::addColumn<Abertura>("abre");
        for (const auto &[codigo, abre] : formulariosDoCatalogo())
            QTest::newRow(qPrintable(codigo)) << abre;
    }
    void tecladoSaiDasListas()
    {
        QFETCH(Abertura, abre);
        std::unique_ptr<QDialog> d(abre(nullptr));
        QVERIFY(d);
        d->show();
        assenta();
        const QStringList presas = listasPresas(d.get());
        QVERIFY2(presas.isEmpty(), qPrintable(presas.join(QLatin1Char('\n'))));
        d->close();
    }

    // The council member's CPF (or registration) stands in the column of the
    // fields, as its label changes with the kind of member.
    void cpfDoMembroAlinhado()
    {
        TFrmConselhomembro f(nullptr);
        f.show();
        assenta();
        auto *cpf = f.findChild<QLineEdit *>(QStringLiteral("DBEdit2"));
        auto *nome = f.findChild<QLineEdit *>(QStringLiteral("DBEdit3"));
        auto *rotulo = f.findChild<QLabel *>(QStringLiteral("lblservidor"));
        auto *rotuloNome = f.findChild<QLabel *>(QStringLiteral("RotDBEdit3"));
        QVERIFY(cpf && nome && rotulo && rotuloNome);
        for (const char *texto : {"CPF", "Matricula"}) {
            rotulo->setText(QString::fromLatin1(texto));
            assenta();
            QCOMPARE(cpf->mapTo(&f, QPoint()).x(), nome->mapTo(&f, QPoint()).x());
            QCOMPARE(rotulo->mapTo(&f, QPoint()).x(), rotuloNome->mapTo(&f, QPoint()).x());
        }
    }
};

// The screens of the offscreen platform, before the application starts.
int main(int argc, char **argv)
{
    QTemporaryDir pasta;
    if (!telasOffscreen(pasta, {{QStringLiteral("S1024"), {1024, 768}}, {QStringLiteral("S1366"), {1366, 768}}}))
        return 1;
    QApplication app(argc, argv);
    TstTelasEntrada t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_telasentrada.moc"
