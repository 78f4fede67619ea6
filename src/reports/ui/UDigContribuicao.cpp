/*
 * Builds the entry form of annexes VII and VIII on the TFrmEntrada frame: the constructor collects
 * table, fields, grid, checks and save hook in one DescricaoEntrada and hands it to Configura. A
 * value column and its edit share one name, so the same string reaches the dataset field and the
 * control. Leaving an amount recomputes the closing balance of its half of the area in whole
 * cents, and the save hook then runs the balance carry for the row's entity and year. The
 * automatic fill works outside the current edit: it cancels it, lets MontaDadosAnexos run, reopens
 * the rows and starts changing the one it looked up.
 */
#include "reports/ui/UDigContribuicao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/FuncoesForm.h"
#include "platform/DbText.h"
#include "reports/AnexosContribuicao.h"
#include <ui_UDigContribuicao.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>


namespace {

// Grid captions of the eight values, with the area's abbreviation.
const char *const kLegendas[] = {"Saldo Ant. Patronal", "Liquidado Patronal", "Pago Patronal", "Saldo Dev. Patronal",
                                 "Saldo Ant. Servidor", "Liquidado Servidor", "Pago Servidor", "Saldo Dev. Servidor"};
// Matched by position with AreasContribuicao(): the constructor indexes both with the same
// counter, so a new or reordered area needs the same change here.
const char *const kAbreviaturas[] = {"Edu", "Sau", "Fun", "Dem"};

// A value column in cents, as the edit's field holds it (exact, at two
// decimals); zero when it holds none.
qint64 centavos(const Field &f)
{
    // An amount not typed yet counts as zero, so a balance can be computed while the row is half
    // filled.
    if (f.IsNull())
        return 0;
    // With the decimals fixed at two, dropping the point leaves the cents: "1234.5" becomes
    // "1234.50" and then 123450.
    return DbText::decimalAtScale(f.Value().toString(), 2).remove(QLatin1Char('.')).toLongLong();
}

// Cents as an exact decimal ("-1234.05").
QString emReais(qint64 centavos)
{
    // The sign is split off first so that quotient and remainder are both positive. For -5 the
    // parts are "-", "0" and "05", giving "-0.05"; dividing the negative number directly would
    // lose the sign in the zero quotient.
    const qint64 abs = centavos < 0 ? -centavos : centavos;
    return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(abs / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
}

QString coluna(const QString &area, int valor) { return area + QStringLiteral("_VALOR") + QString::number(valor); }

} // namespace

TFrmDigContribuicao::TFrmDigContribuicao(const QString &tipoAnexo, QWidget *parent)
    : TFrmEntrada(parent), m_campos(std::make_unique<Ui::FrmDigContribuicao>()), m_tipo(tipoAnexo)
{
    const AnexoContribuicao &anexo = ContribuicaoDe(tipoAnexo);
    setObjectName(QStringLiteral("FrmDig") + tipoAnexo);
    setWindowTitle(QStringLiteral("QZV - QX"));
    Ui::FrmDigContribuicao &c = *m_campos;
    // The edits have to end up inside PainelEdicao, because Valor() searches for them by name
    // there.
    c.setupUi(PainelEdicao);
    DBMES = c.DBMES;
    DBEdit2 = c.DBEdit2;
    LocEmpresa = c.LocEmpresa;
    LABELEMPRESA = c.LABELEMPRESA;
    // Nothing or a single digit is accepted while typing; DBMESExit pads it afterwards.
    DBMES->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), DBMES));
    btnPreencheAuto = AdicionaBotao(QStringLiteral("btnPreencheAuto"), QStringLiteral("Preencher Valores Automaticamente"));
    RzBitBtn1 = AdicionaBotao(QStringLiteral("RzBitBtn1"), QString());
    RzBitBtn1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));

    DescricaoEntrada d;
    d.variante = VarianteEntrada::Rpps;
    d.titulo = tipoAnexo == QLatin1String("VII") ? QStringLiteral("Digitação do Anexo VII - RPPS")
                                                 : QStringLiteral("Digitação do Anexo VIII - RGPS INSS");
    d.tabela = {QStringLiteral("Cds") + tipoAnexo,
                QStringLiteral("SELECT * FROM ") + anexo.tabela + QStringLiteral(" ORDER BY CODIGO ASC"),
                ChaveEntrada::Banco, QStringLiteral("CODIGO"), {}};
    // Month and entity come first; the loop below appends the value fields behind them, area by
    // area.
    d.campos = {{DBMES, QStringLiteral("MES")}, {DBEdit2, QStringLiteral("ENTIDADE")}};
    d.grade = {{QStringLiteral("ENTIDADE"), QStringLiteral("Entidade"), 60},
               {QStringLiteral("MES"), QStringLiteral("Mês"), 40},
               {QStringLiteral("ANO"), QStringLiteral("Ano"), 50}};
    const QStringList areas = AreasContribuicao();
    // Each pass binds one edit and adds its grid column. For the first area and v = 3 the caption
    // is "Pago Patronal (Edu)".
    for (int a = 0; a < areas.size(); ++a)
        for (int v = 1; v <= 8; ++v) {
            const QString col = coluna(areas[a], v);
            d.campos.append({Valor(col), col});
            DataSetColumn g{col,
                            QString::fromUtf8(kLegendas[v - 1]) + QStringLiteral(" (") +
                                QString::fromLatin1(kAbreviaturas[a]) + QLatin1Char(')'),
                            130};
            g.decimals = 2;
            d.grade.append(g);
            if (v == 4 || v == 8)
                SetTag(Valor(col), 99); // the closing balances are computed
        }
    d.entidade = DBEdit2;
    d.localizaEntidade = LocEmpresa;
    d.nomeEntidade = LABELEMPRESA;
    d.entidadePeloLocEmpresa = true;
    d.duploCliqueAltera = true;
    d.verificacoes = {
        Obrigatorio(DBMES, QStringLiteral("Mês")),
        // The year of the suite goes into the row, whatever it held, between
        // the month's and the entity's checks.
        AnoDoCliente(QStringLiteral("ANO")),
        Obrigatorio(DBEdit2, QStringLiteral("Entidade")),
        MesComDoisDigitos(DBMES, QStringLiteral("MES")),
    };
    // The saved row's balances carried through its entity's year, in the
    // save's transaction.
    d.aoGravar = [this] {
        // Entity and year are read from the dataset, where AnoDoCliente has already put the year.
        // A failure of the carry leaves the hook as false, not as an exception.
        try {
            AtualizarSaldoAnterior_Atual(m_tipo, Cds.FieldByName(QStringLiteral("ENTIDADE")).AsString(),
                                         Cds.FieldByName(QStringLiteral("ANO")).AsString());
            return true;
        } catch (const std::exception &) {
            return false;
        }
    };
    d.padroes = [](ClientDataSet &ds) { ds.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(0); };
    d.primeiroFoco = DBMES;
    d.releAposExcluir = true;
    // Up to here everything was only collected in d, so the description must be complete before
    // this call.
    Configura(d);

    AoSair(DBMES, [this] { DBMESExit(); });
    // Values 1 to 3 feed balance 4 and values 5 to 7 feed balance 8, so leaving value 6 calls
    // fechaSaldo with base 5. The balances themselves get no handler, being results.
    for (const QString &area : areas)
        for (int v : {1, 2, 3, 5, 6, 7})
            AoSair(Valor(coluna(area, v)), [this, area, v] { fechaSaldo(area, v < 5 ? 1 : 5); });
    connect(btnPreencheAuto, &QPushButton::clicked, this, &TFrmDigContribuicao::btnPreencheAutoClick);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmDigContribuicao::RzBitBtn1Click);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TFrmDigContribuicao::~TFrmDigContribuicao() = default;

// Gives null when no edit has that name. The callers use the result unchecked, so every value
// column needs an edit named exactly like it in the form.
QLineEdit *TFrmDigContribuicao::Valor(const QString &col) const { return PainelEdicao->findChild<QLineEdit *>(col); }

// Treats a new row and an existing one alike: the month rule is applied again because the row now
// in the edits may be of another month than the last one.
void TFrmDigContribuicao::AoEditar(bool incluindo)
{
    Q_UNUSED(incluindo);
    btnPreencheAuto->setEnabled(true);
    regraDoMes();
}

// Turns "3" into "03" in the field. An empty month is not written, which leaves it to the required
// check of the save. The rule runs either way, since clearing the month also ends January.
void TFrmDigContribuicao::DBMESExit()
{
    const QString mes = DBMES->text().trimmed();
    if (!mes.isEmpty())
        Escreve(QStringLiteral("MES"), StrZero(2, mes));
    regraDoMes();
}

void TFrmDigContribuicao::regraDoMes()
{
    // The opening balances are typed in January only.
    const bool janeiro = StrZero(2, DBMES->text().trimmed()) == QLatin1String("01");
    for (const QString &area : AreasContribuicao())
        for (int v : {1, 5}) {
            QLineEdit *e = Valor(coluna(area, v));
            e->setEnabled(janeiro);
            // Both colours come from the form's palette, not from the edit's own, which an earlier
            // call may have changed; so going back to January restores the normal background.
            QPalette p = e->palette();
            p.setColor(QPalette::Base, janeiro ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
            e->setPalette(p);
        }
}

// Closing balance = opening + settled - paid. With base 5 and 100.00, 50.25 and 30.00 in values 5
// to 7, 10000 + 5025 - 3000 = 12025 cents, so "120.25" goes into value 8. The amounts are read
// from the dataset, so what was typed must have reached its field before this runs. Outside an
// edit nothing is written.
void TFrmDigContribuicao::fechaSaldo(const QString &area, int base)
{
    if (!EmEdicao())
        return;
    const auto valor = [&](int v) { return centavos(Cds.FieldByName(coluna(area, v))); };
    Escreve(coluna(area, base + 3), emReais(valor(base) + valor(base + 1) - valor(base + 2)));
}

void TFrmDigContribuicao::btnPreencheAutoClick()
{
    const QString mes = DBMES->text().trimmed().left(2);
    const QString entidade = DBEdit2->text().trimmed();
    // Without both keys there is nothing to compute for, so the click ends in a new row ready to
    // receive them.
    if (mes.isEmpty() || entidade.isEmpty()) {
        MensagemSimples(QStringLiteral("É Necessário informar Empresa e Periodo antes de Prosseguir!"));
        // A new row; the one being typed, incomplete, is dropped first.
        if (EmEdicao())
            CancelaEdicao();
        BtnIncluirClick();
        return;
    }
    try {
        // Month and entity were copied to locals above because this ends the edit they were typed
        // in. When MontaDadosAnexos then returns false, the form stays out of editing.
        CancelaEdicao();
        if (!MontaDadosAnexos(m_tipo, entidade, mes))
            return;
        Reabre(false);
        // Reopened so that the year used in the search below is the one now stored.
        DM->CdsCliente.Close();
        DM->CdsCliente.Open();
        // The values follow the order of the column names, and the month must be padded as the
        // save stores it: "3" is searched as "03".
        Cds.Locate(QStringLiteral("ENTIDADE;MES;ANO"),
                   {entidade.toInt(), StrZero(2, mes), DM->CdsCliente.FieldByName(QStringLiteral("MEXER")).AsString()});
        Ds->DataChanged();
        BtnAlterarClick();
    } catch (const std::exception &e) {
        ErroNaoTratado(e);
    }
}

// Only the category comes from the annex's description. The other criteria are fixed text, so a
// change to them in the calculation has to be repeated here.
void TFrmDigContribuicao::RzBitBtn1Click()
{
    const AnexoContribuicao &anexo = ContribuicaoDe(m_tipo);
    MensagemSimples(QStringList{QStringLiteral("*** Critérios do Cálculo ***"),
                                QStringLiteral("Categoria da Despesa: ") + anexo.categoria,
                                QStringLiteral("(Patronal) - Critérios para a Educação"),
                                QStringLiteral("Função: 12; Tipos: EI,EF,QE"), QString(),
                                QStringLiteral("(Patronal) - Critérios para a Saúde"), QStringLiteral("Função: 10; Tipos: SD"),
                                QString(), QStringLiteral("(Patronal) - Critérios para o Fundeb"),
                                QStringLiteral("Função: 12; Tipos: FM"), QString(),
                                QStringLiteral("(Servidor) - Critérios para a Educação"), QStringLiteral("Plano ZUNT: 323206"),
                                QString(), QStringLiteral("(Servidor) - Critérios para a Saúde"),
                                QStringLiteral("Plano ZUNT: 323205"), QString(),
                                QStringLiteral("(Servidor) - Critérios para o Fundeb"), QStringLiteral("Plano ZUNT: 323207"),
                                QString(), QStringLiteral("(Servidor) - Critérios para Demais"),
                                QStringLiteral("Plano ZUNT: 323208,323209")}
                        .join(QLatin1Char('\n')));
}

// Without a parent the caller owns the returned form.
TFrmDigContribuicao *NovoFrmDigVII(QWidget *parent) { return new TFrmDigContribuicao(QStringLiteral("VII"), parent); }
TFrmDigContribuicao *NovoFrmDigVIII(QWidget *parent) { return new TFrmDigContribuicao(QStringLiteral("VIII"), parent); }
