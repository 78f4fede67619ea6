// The annex print frame and the trial-balance annexes II, III and VI, on a
// copy of the demonstration database whose monthly balances each test
// replaces with its own rows; reports read back from the page model (and
// once from a PDF).
#include "app/BaseDados.h"
#include "platform/MessageService.h"
#include "platform/Report.h"
#include "reports/Anexo.h"
#include "reports/RegistroAnexos.h"
#include "reports/ui/JanelasAnexos.h"
#include "ImpressaoAnexo.h"
#include "TestDb.h"
#include "TextoRelatorio.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// One row of CONPLA_QZV_MES as saldos() inserts it. Balances are signed: rows of credit accounts
// normally carry negative inicial and final, while debito and credito are positive movements. An
// empty isf is stored as NULL, not as an empty string.
struct Saldo {
    int ug;
    QString balco;
    int mes;
    double inicial, debito, credito, final;
    QString isf;
};

// Texts of all items with this name, joined by one blank. An item missing from the page and an
// item with blank text both give an empty string, so comparing with QString() accepts either.
QString texto(const ReportPage &p, const QString &nome) { return textsNamed(p, nome).join(QLatin1Char(' ')); }

// Same column order as kTotaisResumo: previous balance debit and credit, debits of the month and
// up to it, credits of the month and up to it, final balance debit and credit. Keep both arrays in
// step, since one expected list is compared with both.
const char *const kTotaisRodape[] = {"ppLabSAntDev",    "ppLabSAntCre",    "ppLabSMovDebMes", "ppLabSMovDebAte",
                                      "ppLabSMovCreMes", "ppLabSMovCreAte", "ppLabSSalDeb",    "ppLabSSalCre"};
const char *const kTotaisResumo[] = {"ppLabTAntDev",   "ppLabTAntCre",   "ppLabMovDebMes", "ppLabMovDebAte",
                                      "ppLabMovCreMes", "ppLabMovCreAte", "ppLabSalDeb",    "ppLabSalCre"};

// Gives one entry per name even when nothing was printed for it, so positions stay aligned with
// the expected lists. The reference to an array of 8 makes the compiler refuse a list of another
// length.
QStringList valores(const ReportPage &p, const char *const (&nomes)[8])
{
    QStringList out;
    for (const char *n : nomes)
        out << texto(p, QString::fromLatin1(n));
    return out;
}

} // namespace

class TstAnexos : public QObject {
    Q_OBJECT

    AmbienteAnexos m_amb;

    // Runs on the shared connection of DM, so it depends on initTestCase having opened the
    // environment.
    void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }

    // A chart account as the test wants it, whatever the demo holds.
    void conta(const QString &balco, const QString &titulo, const QString &dc, const QString &grupo,
               const QString &isf = {})
    {
        // MATCHING (BALCO) updates the account if the chart has it and inserts it otherwise; on an
        // update the columns not listed keep their values. IDENTIFICADOR_SUP_FINAN is written on
        // each call, so leaving isf out resets it to NULL and an 'F' from an earlier test does not
        // linger on that account.
        exec(QStringLiteral("UPDATE OR INSERT INTO CONPLA_QZV (BALCO, TITCO, TIPO, D_C, GRUPO, IDENTIFICADOR_SUP_FINAN) "
                            "VALUES (:B, :T, 'A', :DC, :G, :ISF) MATCHING (BALCO)"),
             {{QStringLiteral("B"), balco},
              {QStringLiteral("T"), titulo},
              {QStringLiteral("DC"), dc},
              {QStringLiteral("G"), grupo},
              {QStringLiteral("ISF"), isf.isEmpty() ? QVariant() : QVariant(isf)}});
    }

    // The monthly balances are these rows only.
    void saldos(const std::vector<Saldo> &linhas)
    {
        // No WHERE: the rows of all entities and months go, not just those about to be replaced.
        // saldos({}) therefore leaves the table empty, which semLinhas relies on.
        exec(QStringLiteral("DELETE FROM CONPLA_QZV_MES"));
        for (const Saldo &s : linhas)
            exec(QStringLiteral("INSERT INTO CONPLA_QZV_MES (UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL, "
                                "ISF) VALUES (:U, :B, :M, :SI, :D, :C, :SF, :ISF)"),
                 {{QStringLiteral("U"), s.ug},
                  {QStringLiteral("B"), s.balco},
                  {QStringLiteral("M"), s.mes},
                  {QStringLiteral("SI"), s.inicial},
                  {QStringLiteral("D"), s.debito},
                  {QStringLiteral("C"), s.credito},
                  {QStringLiteral("SF"), s.final},
                  {QStringLiteral("ISF"), s.isf.isEmpty() ? QVariant() : QVariant(s.isf)}});
    }

    // The entity's signatory row, selected as the hub leaves it.
    void assinaturas(const QString &cod, bool esq, bool cen, bool dir) { gravaAssinaturas(cod, esq, cen, dir); }

    // The flag covers the print switches in the context only; the signatory row is written
    // separately by assinaturas(). A test that wants a single region leaves the flag off and sets
    // that region on the returned context, as pdfDoAnexoII does with RegiaoESQ.
    static ContextoAnexo contexto(const QString &cod, const QString &mes, bool assinaturas = false)
    {
        return contextoAnexo(cod, mes, assinaturas);
    }

    static ReportDocument imprime(int item, const ContextoAnexo &c) { return imprimeAnexo(item, c); }

    // Class rows of classes 1 and 2 around 45 sub-accounts of class 1, in
    // February (January for the amounts up to the month), for entity 1; the
    // class-1 row of entity 2 must not count.
    void balanceteLongo()
    {
        // The titles matter: annex II prints "balco - title", and the tests compare that whole
        // text.
        conta(QStringLiteral("10000000000"), QStringLiteral("ATIVO"), QStringLiteral("D"), QStringLiteral("P"));
        conta(QStringLiteral("20000000000"), QStringLiteral("PASSIVO"), QStringLiteral("C"), QStringLiteral("P"));
        // Each balance follows from its movements: 1000 + 300 - 100 = 1200 for class 1 and -1000 +
        // 100 - 300 = -1200 for class 2. Up to February class 1 has debits of 300 + 50 = 350 and
        // credits of 100 + 20 = 120, and class 2 the mirror image. The 5000s of entity 2 are large
        // enough to show at once in any total that takes them in.
        std::vector<Saldo> linhas = {
            {1, QStringLiteral("10000000000"), 2, 1000, 300, 100, 1200, {}},
            {1, QStringLiteral("10000000000"), 1, 900, 50, 20, 930, {}},
            {1, QStringLiteral("20000000000"), 2, -1000, 100, 300, -1200, {}},
            {1, QStringLiteral("20000000000"), 1, -900, 20, 50, -930, {}},
            {2, QStringLiteral("10000000000"), 2, 5000, 5000, 5000, 5000, {}},
        };
        // The two-digit padding keeps each code at 11 digits, from 11000000001 to 11000000045, so
        // they sort between the two class rows. With those rows the report has 47 accounts, enough
        // for a second page.
        for (int i = 1; i <= 45; ++i) {
            const QString balco = QStringLiteral("110000000%1").arg(i, 2, 10, QLatin1Char('0'));
            // Only sub-accounts 1 and 2 are marked 'F' in the chart. Their month rows below carry
            // a NULL ISF, which lets anexoIIAnaliticas tell the chart's value from the row's own.
            conta(balco, QStringLiteral("SUBCONTA %1").arg(i), QStringLiteral("D"), QStringLiteral("P"),
                  i <= 2 ? QStringLiteral("F") : QString());
            // The debit of 1 is there to be noticed: if sub-accounts entered the totals, the 45
            // rows would turn a February debit of 300,00 into 345,00.
            linhas.push_back({1, balco, 2, 10, 1, 0, 11, {}});
        }
        // Called last and once, because saldos() clears the table before inserting; a second call
        // would drop the first set of rows.
        saldos(linhas);
    }

private Q_SLOTS:
    // The environment is opened once for the whole run, not per test. Changes to the chart, EXTRA
    // or CADCLI are seen by the tests that follow, so each test sets up the rows it depends on.
    void initTestCase() { m_amb.abre(); }
    void cleanupTestCase() { m_amb.fecha(); }

    // Dates and period of the client row's year; the entity condition only
    // for a code other than "0", with the code bound.
    void periodoECondicao_data()
    {
        // ano goes into the client row, while mes and cod go into the context. An invalid valor
        // means that no parameter may be bound, and it goes together with an empty condicao.
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("cod");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("fimPonto");
        QTest::addColumn<QString>("mesAno");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QVariant>("valor");

        // 2016 is a leap year, so the month ends on the 29th; the next row uses 2015 to get the
        // 28th from the same month code.
        QTest::newRow("leap February, consolidated")
            << "2016" << "02" << "0" << int(ItensAnexo::II) << "29/02/2016" << "29.02.2016" << "Mês/Ano: 02/2016"
            << "" << QVariant();
        // The condition is compared character by character, including its leading and trailing
        // blanks and the case of the SQL, which differ between the annexes.
        QTest::newRow("common February, entity 12")
            << "2015" << "02" << "12" << int(ItensAnexo::II) << "28/02/2015" << "28.02.2015" << "Mês/Ano: 02/2015"
            << "  AND A.UG = :EMPRESA " << QVariant(QStringLiteral("12"));
        QTest::newRow("October, annex VI")
            << "2016" << "10" << "12" << int(ItensAnexo::VI) << "31/10/2016" << "31.10.2016" << "Mês/Ano: 10/2016"
            << " and a.ug = :EMPRESA " << QVariant(QStringLiteral("12"));
        QTest::newRow("annex I: a blank after the code")
            << "2016" << "01" << "12" << int(ItensAnexo::I) << "31/01/2016" << "31.01.2016" << "Mês/Ano: 01/2016"
            << " AND A.EMPRESA = :EMPRESA" << QVariant(QStringLiteral("12 "));
        // The IS NULL branch keeps rows whose join found no DESDIS record; a plain equality would
        // drop them, since NULL never equals the code.
        QTest::newRow("annex XVII: rows without allotment too")
            << "2016" << "04" << "12" << int(ItensAnexo::XVII) << "30/04/2016" << "30.04.2016" << "Mês/Ano: 04/2016"
            << "AND (DESDIS.EMPRESA = :EMPRESA OR DESDIS.EMPRESA IS NULL) " << QVariant(QStringLiteral("12"));
        // The code is 12, as in the rows above, yet neither a condition nor a parameter is
        // expected. It also covers December, the last month of the year.
        QTest::newRow("annex XVI ignores the entity")
            << "2016" << "12" << "12" << int(ItensAnexo::XVI) << "31/12/2016" << "31.12.2016" << "Mês/Ano: 12/2016"
            << "" << QVariant();
    }

    void periodoECondicao()
    {
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, cod);
        QFETCH(int, item);
        QFETCH(QString, fim);
        QFETCH(QString, fimPonto);
        QFETCH(QString, mesAno);
        QFETCH(QString, condicao);
        QFETCH(QVariant, valor);

        // The year comes from the database and not from the context, so it must be in place before
        // LePeriodo runs. The update has no WHERE and reaches every row of CADCLI.
        exec(QStringLiteral("UPDATE CADCLI SET MEXER = :A"), {{QStringLiteral("A"), ano}});
        ImpressaoAnexo imp(DescricaoDoCatalogo(item), contexto(cod, mes));
        imp.LePeriodo();
        // Put back before the first QCOMPARE, because a failing QCOMPARE returns from the function
        // at once. Left at 2015, the year would break the later tests, which expect 2016 in their
        // headers.
        exec(QStringLiteral("UPDATE CADCLI SET MEXER = '2016'"));
        QCOMPARE(imp.DataFim, fim);
        QCOMPARE(imp.DataFimPonto, fimPonto);
        QCOMPARE(imp.MesAno, mesAno);
        // CondicaoEntidade returns the SQL text and adds its binding to p, so both have to be
        // checked: a condition without its parameter, or the reverse, would not run.
        SqlParams p;
        QCOMPARE(imp.CondicaoEntidade(p), condicao);
        // The cast gives both sides the same type, which QCOMPARE needs. This check also protects
        // p.front() below, since a size of 0 where 1 is expected ends the test here.
        QCOMPARE(p.size(), size_t(valor.isValid() ? 1 : 0));
        if (valor.isValid())
            QCOMPARE(p.front().value, valor);
    }

    // Every registered annex without rows: header, captions, summary date and
    // the signatures still print; with the switches off the summary keeps
    // only the date (and the annex's total captions).
    void semLinhas_data()
    {
        // cabecalho holds four texts in the order semLinhas reads them: annex number, entity,
        // title and period. legenda is one text that must be found somewhere on the page, usually
        // a column caption.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("cod");
        QTest::addColumn<bool>("assina");
        QTest::addColumn<QStringList>("cabecalho");
        QTest::addColumn<QString>("legenda");

        // In these rows codes 0 and 1 both expect the first name and code 2 the second, so a
        // header that ignored the entity would fail in the rows for code 2.
        const QString prefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VORLANDA  (Cód. QZV - 1101)");
        const QString camara = QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOSÉ DO VORLANDA  (Cód. QZV - 1102)");
        const QString ii = QStringLiteral("Balancete de Verificação do Sistema Financeiro");
        const QString iii = QStringLiteral("Balancete de Verificação do Sistema Orçamentário");
        const QString vi = QStringLiteral(
            "Demonstrativo Analítico das Ocorrências Mensais Relativas a Receitas e Despesas Extra-Orçamentárias");
        const QString mes = QStringLiteral("Mês/Ano: 02/2016");
        QTest::newRow("II, consolidated, signed") << int(ItensAnexo::II) << "02" << "0" << true
                                                  << QStringList{"ANEXO II", prefeitura, ii, mes}
                                                  << "Saldo do Mês Anterior (R$)";
        QTest::newRow("II, own-name entity, unsigned") << int(ItensAnexo::II) << "02" << "2" << false
                                                       << QStringList{"ANEXO II", camara, ii, mes}
                                                       << "Movimento a Crédito (R$)";
        QTest::newRow("III, signed") << int(ItensAnexo::III) << "02" << "1" << true
                                     << QStringList{"ANEXO III", prefeitura, iii, mes}
                                     << "Saldo para o Mês Seguinte (R$)";
        QTest::newRow("III, unsigned") << int(ItensAnexo::III) << "02" << "1" << false
                                       << QStringList{"ANEXO III", prefeitura, iii, mes} << "Movimento a Débito (R$)";
        QTest::newRow("VI, signed") << int(ItensAnexo::VI) << "02" << "2" << true << QStringList{"ANEXO VI", camara, vi, mes}
                                    << "Identificação Individualizada";
        QTest::newRow("VI, unsigned") << int(ItensAnexo::VI) << "02" << "0" << false
                                      << QStringList{"ANEXO VI", prefeitura, vi, mes} << "Saldo até o Mês (R$)";

        // The month's annexes of transfers, agreements and the expenditure
        // cycle, in a month without any of their rows.
        const QString junho = QStringLiteral("Mês/Ano: 06/2016");
        // The texts are plain char pointers holding UTF-8, so the loop below decodes them with
        // fromUtf8; fromLatin1 would garble the accented letters.
        const struct {
            int item;
            const char *numero, *titulo, *legenda;
        } mensais[] = {
            {ItensAnexo::IV, "IV", "Demonstrativo Analítico das Ocorrências Mensais Relativas aos Repasses Concedidos",
             "Fundamento Legal"},
            {ItensAnexo::V, "V", "Demonstrativo Analítico dos Repasses Recebidos", "Entidade Beneficiária"},
            {ItensAnexo::IX, "IX", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Adiantamentos Concedidos",
             "Beneficiário"},
            {ItensAnexo::X, "X", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas",
             "Localidade/Destino"},
            {ItensAnexo::XVI, "XVI",
             "Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios Abertos",
             "Veículo Comunicação"},
            {ItensAnexo::XVII, "XVII",
             "Demonstrativo Analítico das Ocorrências Mensais Relativas aos Procedimentos Licitatórios Homologados",
             "Vencedor"},
            {ItensAnexo::XVIII, "XVIII",
             "Demonstrativo Analítico das Ocorrências Mensais Relativas a Contratos e Instrumentos Congêneres",
             "Proc. Licit."},
            {ItensAnexo::XIX, "XIX", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações Contratuais",
             "N.º Contrato Original"},
            {ItensAnexo::XX, "XX", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios",
             "Área de Aplicação"},
            {ItensAnexo::XXI, "XXI", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios",
             "Identificação do Convênio"},
            {ItensAnexo::XXII, "XXII",
             "Demonstrativo Analítico das Ocorrências Mensais Relativas a Transfêrencias de Convênios - Recebidas e "
             "Concedidas",
             "Valor Transfêrencia Recebito R$"},
            // The annexes of the annex tables (the block annexes without
            // headings print no caption without rows: their title stands in).
            {ItensAnexo::XXIII, "XXIII", "Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício",
             "Nome do Executado"},
            {ItensAnexo::XXIV, "XXIV",
             "Demonstrativo Analítico das Ocorrências Mensais Relativas a Benefícios Fiscais Concedidos", "Nº Lei/Data"},
            {ItensAnexo::XXV, "XXV", "Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais",
             "Empresa Cadastrada"},
            {ItensAnexo::XXIX, "XXIX", "Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no Mês",
             "Responsável pelas contas Tomadas"},
            {ItensAnexo::XXX, "XXX", "Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos no Mês",
             "Concluídos no Mês"},
            {ItensAnexo::XXXII, "XXXII", "Demonstrativo Analítico da Utilização dos Recursos", "REMUNERAÇÃO"},
            {ItensAnexo::XXXIII, "XXXIII",
             "Demonstrativo do Valor Total da Remuneração Utilizada como Base de Cálculo da Contribuição "
             "Previdenciária",
             "VALOR R$"},
            {ItensAnexo::XXXIV, "XXXIV", "Demonstratívo das Alíquotas de Contribuição ao RPPS", "FUNDAMENTO LEGAL"},
            {ItensAnexo::XLI, "XLI", "Demonstrativo das Despesas com Manutenção do RPPS no Exercício",
             "Identificação da Despesas"},
            {ItensAnexo::XLII, "XLII", "Justificativas para o não-envio dos Documentos/Informações",
             "Motivo da Ausência"},
        };
        // Each entry becomes one row with the same settings: month 06, entity 2, signatures on. To
        // add an annex, add an entry here, provided the demonstration data has no June rows for
        // it.
        for (const auto &m : mensais) {
            const QString numero = QString::fromUtf8(m.numero);
            // XVI names the client whatever the entity.
            const bool camaraNoCabecalho = m.item != ItensAnexo::XVI;
            // The annex number leads the row name, so a failure report tells which annex broke.
            QTest::newRow(qPrintable(numero + QStringLiteral(", entity 2, signed")))
                << m.item << "06" << "2" << true
                << QStringList{QStringLiteral("ANEXO ") + numero, camaraNoCabecalho ? camara : prefeitura,
                               QString::fromUtf8(m.titulo), junho}
                << QString::fromUtf8(m.legenda);
        }
        // Annex I for an entity without responsible persons.
        QTest::newRow("I, entity without persons, signed")
            << int(ItensAnexo::I) << "06" << "3" << true
            << QStringList{"ANEXO I", "SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO - SAAE  (Cód. QZV - 1103)",
                           "Cadastro dos Responsáveis", junho}
            << "Cadastro dos Responsáveis";
        // The only June row with the signatures off, and so the only one that takes the else
        // branch of semLinhas for an annex that does not read the monthly balances.
        QTest::newRow("XIX, consolidated, unsigned")
            << int(ItensAnexo::XIX) << "06" << "0" << false
            << QStringList{"ANEXO XIX", prefeitura,
                           "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações Contratuais", junho}
            << "Motivo Alteração";
    }

    void semLinhas()
    {
        QFETCH(int, item);
        QFETCH(QString, mes);
        QFETCH(QString, cod);
        QFETCH(bool, assina);
        QFETCH(QStringList, cabecalho);
        QFETCH(QString, legenda);

        // This empties the balances behind II, III and VI. The other annexes read other tables and
        // count on the chosen month having no rows there.
        saldos({});
        // The same flag goes to the signatory row here and to the context on the next line; the
        // two must agree for the signed rows to print all three regions.
        assinaturas(cod, assina, assina, assina);
        const ReportDocument doc = imprime(item, contexto(cod, mes, assina));
        // Without rows a page must still come out. The check also guards the access to pages[0],
        // because QCOMPARE leaves the function when the count is 0.
        QCOMPARE(doc.pageCount(), 1);
        const ReportPage &p = doc.pages[0];
        // Compared as one list, so a failure points to the first of the four header texts that
        // differs. The order must match cabecalho.
        QCOMPARE(QStringList({texto(p, QStringLiteral("LabAnexo")), texto(p, QStringLiteral("NOME_ENTIDADE")),
                              texto(p, QStringLiteral("LabTitulo")), texto(p, QStringLiteral("MesAno"))}),
                 cabecalho);
        QVERIFY(p.findText(legenda));
        // Only the shape of the date is checked: two-digit day, month name in lower case,
        // four-digit year and a full stop, as in "05 de março de 2016." The ç in the class is
        // there for março.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d de [a-zç]+ de \\d{4}\\.$"))
                    .match(texto(p, QStringLiteral("SysDataExtenso")))
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^Página 1 de 1$")).match(texto(p, QStringLiteral("SysPagina"))).hasMatch());
        // Collected left, centre, right, so comparing with the fixed lists checks both that each
        // name is printed and that it sits in its own region.
        const QStringList nomes = textsNamed(p, QStringLiteral("NOME_ESQUERDA")) + textsNamed(p, QStringLiteral("NOME_CENTRO")) +
                                  textsNamed(p, QStringLiteral("NOME_DIREITA"));
        const QStringList cargos = textsNamed(p, QStringLiteral("CARGO_ESQUERDA")) +
                                   textsNamed(p, QStringLiteral("CARGO_CENTRO")) + textsNamed(p, QStringLiteral("CARGO_DIREITA"));
        if (assina) {
            QCOMPARE(nomes, (QStringList{"ANTÔNIO CARLOS DE ALMEIDA", "MARIA APARECIDA FONSECA", "PAULO ROBERTO DIAS"}));
            QCOMPARE(cargos, (QStringList{"PREFEITO MUNICIPAL", "CONTADOR", "TESOUREIRO"}));
            QCOMPARE(texto(p, QStringLiteral("CPF_CENTRO")), QStringLiteral("271.828.182-05"));
            // Exactly one line for the right-hand signature; a count of two would mean the region
            // was printed twice.
            QCOMPARE(p.itemsNamed(QStringLiteral("LinhaDIREITA")).size(), size_t(1));
        } else {
            // With the switches off neither names nor positions may appear, and the next check
            // asks the same of the ruled line, which has no text of its own.
            QVERIFY(nomes.isEmpty() && cargos.isEmpty());
            QVERIFY(p.itemsNamed(QStringLiteral("LinhaESQUERDA")).empty());
            // Gathers the names of the Summary items that carry text; items printed blank are
            // passed over.
            QStringList resumo;
            for (const ReportPageItem &i : p.items)
                if (i.band == QLatin1String("Summary") && !i.text.isEmpty())
                    resumo << i.name;
            // The family's totals stay with their caption.
            resumo.removeIf([](const QString &n) { return n.startsWith(QLatin1String("Total")) || n == QLatin1String("LabTotalGeral"); });
            // Annex II's grand total fields are named ppLab..., so the filter above does not
            // remove them. This comparison thus also requires them to be blank when there are no
            // rows.
            QCOMPARE(resumo, QStringList{QStringLiteral("SysDataExtenso")});
        }
    }

    // Annex II over two pages: the eight totals count the class rows only,
    // the footer of each page those printed so far; subtotals off drop
    // "SOMA:" but keep the values; date, time and page count in the header.
    void anexoIITotais()
    {
        balanceteLongo();
        assinaturas(QStringLiteral("1"), false, false, false);
        // Both passes print the same rows, and only the "SOMA:" expectation depends on the switch.
        // The other checks show that it leaves totals, paging and header alone.
        for (const bool subtotal : {true, false}) {
            ContextoAnexo c = contexto(QStringLiteral("1"), QStringLiteral("02"));
            c.SubTotal = subtotal;
            const ReportDocument doc = imprime(ItensAnexo::II, c);
            QCOMPARE(doc.pageCount(), 2);
            const ReportPage &p1 = doc.pages[0];
            const ReportPage &p2 = doc.pages[1];
            // Class 1 first on page one and class 2 last on page two show that the rows come in
            // account order. The footer expectations below need this, as the class 2 row must not
            // be reached on page one.
            QCOMPARE(textsNamed(p1, QStringLiteral("CONTA")).first(), QStringLiteral("10000000000 - ATIVO"));
            QCOMPARE(textsNamed(p2, QStringLiteral("CONTA")).last(), QStringLiteral("20000000000 - PASSIVO"));
            // 45 sub-accounts plus two class rows. A 48th would be the class 1 row of entity 2, or
            // a January row printed on its own instead of being added to the amounts up to the
            // month.
            QCOMPARE(allTexts(doc, QStringLiteral("CONTA")).size(), 47);
            // In the order of kTotaisRodape. Only the class 1 row has been printed by the end of
            // page one: 350,00 is 300 + 50, 120,00 is 100 + 20, and the credit sides of both
            // balances stay at 0,00.
            const QStringList classe1 = {"1.000,00", "0,00", "300,00", "350,00", "100,00", "120,00", "1.200,00", "0,00"};
            // Class 2 adds its mirror image. Debits of the month are 300 + 100 = 400 and up to the
            // month 350 + 120 = 470; credits reach the same sums. Its negative balances land
            // unsigned on the credit side, so 1.000,00 and 1.200,00 appear on both sides.
            const QStringList ambas = {"1.000,00", "1.000,00", "400,00", "470,00",
                                       "400,00",   "470,00",   "1.200,00", "1.200,00"};
            QCOMPARE(valores(p1, kTotaisRodape), classe1);
            QCOMPARE(valores(p2, kTotaisRodape), ambas);
            // The summary must repeat the footer of the last page, as both count every class row
            // of the report.
            QCOMPARE(valores(p2, kTotaisResumo), ambas);
            QVERIFY(textsNamed(p1, QStringLiteral("ppLabTAntDev")).isEmpty()); // the summary is on the last page
            QCOMPARE(texto(p1, QStringLiteral("LabSoma")), subtotal ? QStringLiteral("SOMA:") : QString());
            QCOMPARE(texto(p2, QStringLiteral("LabTotalGeral")), QStringLiteral("TOTAL GERAL:"));
            QCOMPARE(texto(p1, QStringLiteral("SysPagina")), QStringLiteral("Página 1 de 2"));
            QCOMPARE(p1.itemsNamed(QStringLiteral("SysPagina")).front()->band, QStringLiteral("PageHeader"));
            QCOMPARE(p1.itemsNamed(QStringLiteral("SysDataHora")).front()->band, QStringLiteral("PageHeader"));
            // The row of the class-1 account with its amounts up to the month.
            const QStringList linha1 = p1.lines().filter(QStringLiteral("10000000000 - ATIVO"));
            // The line holds 350,00 and 120,00, so January is added to the same line. Comparing
            // with a list of one also proves that the account appears just once on the page.
            QCOMPARE(linha1, QStringList{QStringLiteral(
                                 "10000000000 - ATIVO 1.000,00 0,00 300,00 350,00 100,00 120,00 1.200,00 0,00")});
        }
    }

    // Only the accounts of the financial surplus: no class row among them,
    // so every total stays blank.
    void anexoIIAnaliticas()
    {
        balanceteLongo();
        assinaturas(QStringLiteral("1"), false, false, false);
        ContextoAnexo c = contexto(QStringLiteral("1"), QStringLiteral("02"));
        // Narrows annex II to accounts whose attribute is 'F'. Neither class row has it, in the
        // chart or in its month row, so nothing is left to feed the totals.
        c.SoAnalitica = true;
        // The month row's own attribute wins over the chart's.
        exec(QStringLiteral("UPDATE CONPLA_QZV_MES SET ISF = 'P' WHERE BALCO = '11000000002'"));
        // With this row three cases are covered: sub-account 1 has 'F' in the chart and NULL in
        // the month, so it is listed; 2 has 'F' in the chart but 'P' in the month, so it is left
        // out; 3 has nothing in the chart but 'F' in the month, so it is listed.
        exec(QStringLiteral("UPDATE CONPLA_QZV_MES SET ISF = 'F' WHERE BALCO = '11000000003'"));
        const ReportDocument doc = imprime(ItensAnexo::II, c);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(allTexts(doc, QStringLiteral("CONTA")),
                 (QStringList{"11000000001 - SUBCONTA 1", "11000000003 - SUBCONTA 3"}));
        // One empty string for each of the eight totals. With no class row they print nothing, not
        // "0,00".
        const QStringList brancos(8, QString());
        QCOMPARE(valores(doc.pages[0], kTotaisRodape), brancos);
        QCOMPARE(valores(doc.pages[0], kTotaisResumo), brancos);
    }

    // Annex III: budget accounts only, balances on the side of the account's
    // nature as absolute values; page sums and report totals.
    void anexoIIILados()
    {
        // The group decides what annex III lists: 'O' accounts are in, while the cash account
        // below has 'P' and must stay out even though it has balances in the same month.
        conta(QStringLiteral("52212010000"), QStringLiteral("CRÉDITO ADICIONAL SUPLEMENTAR"), QStringLiteral("D"),
              QStringLiteral("O"));
        conta(QStringLiteral("62213010000"), QStringLiteral("CRÉDITO EMPENHADO A LIQUIDAR"), QStringLiteral("C"),
              QStringLiteral("O"));
        conta(QStringLiteral("62213020000"), QStringLiteral("CRÉDITO EMPENHADO LIQUIDADO"), QStringLiteral("C"),
              QStringLiteral("O"));
        conta(QStringLiteral("11111010100"), QStringLiteral("CAIXA"), QStringLiteral("D"), QStringLiteral("P"));
        // The signs are mixed on purpose. -1000 on a debit account must print as 1.000,00 on the
        // debit side, and +300 on a credit account as 300,00 on the credit side: the nature picks
        // the column, not the sign. The January row adds 200 and 1200 to the amounts up to the
        // month, giving 1.200,00 and 3.700,00.
        saldos({{1, QStringLiteral("52212010000"), 2, -1000, 0, 500, -1500, {}},
                {1, QStringLiteral("62213010000"), 2, -4000, 1000, 2500, -5500, {}},
                {1, QStringLiteral("62213020000"), 2, 300, 100, 200, 200, {}},
                {1, QStringLiteral("62213010000"), 1, -3000, 200, 1200, -4000, {}},
                {1, QStringLiteral("11111010100"), 2, 2000, 1500, 1000, 2500, {}}});
        assinaturas(QStringLiteral("1"), false, false, false);
        const ReportDocument doc = imprime(ItensAnexo::III, contexto(QStringLiteral("1"), QStringLiteral("02")));
        QCOMPARE(doc.pageCount(), 1);
        const ReportPage &p = doc.pages[0];
        // The filter is case-sensitive and includes the dash and blanks, so it picks account lines
        // and not the captions with "Crédito". The list also fixes the account order.
        QCOMPARE(p.lines().filter(QStringLiteral(" - CRÉDITO ")),
                 (QStringList{"52212010000 - CRÉDITO ADICIONAL SUPLEMENTAR 1.000,00 0,00 0,00 0,00 500,00 500,00 1.500,00 0,00",
                              "62213010000 - CRÉDITO EMPENHADO A LIQUIDAR 0,00 4.000,00 1.000,00 1.200,00 2.500,00 3.700,00 0,00 5.500,00",
                              "62213020000 - CRÉDITO EMPENHADO LIQUIDADO 0,00 300,00 100,00 100,00 200,00 200,00 0,00 200,00"}));
        QVERIFY(!p.findText(QStringLiteral("CAIXA")));
        // Column sums of the three lines: previous credit 4000 + 300 = 4300, debits up to the
        // month 0 + 1200 + 100 = 1300, credits up to the month 500 + 3700 + 200 = 4400, final
        // credit 5500 + 200 = 5700.
        const QStringList totais = {"1.000,00", "4.300,00", "1.100,00", "1.300,00",
                                    "3.200,00", "4.400,00", "1.500,00", "5.700,00"};
        QStringList soma, total;
        // Footer and summary fields share these column names and differ only in the prefix, Soma
        // or Total. The order has to be that of totais.
        for (const char *c : {"SALDOINICIALDEBITO", "SALDOINICIALCREDITO", "DEBITOMES", "DEBITOATE", "CREDITOMES",
                              "CREDITOATE", "SALDOFINALDEBITO", "SALDOFINALCREDITO"}) {
            soma << texto(p, QStringLiteral("Soma") + QString::fromLatin1(c));
            total << texto(p, QStringLiteral("Total") + QString::fromLatin1(c));
        }
        // With a single page the page sum and the report total cover the same rows, so both must
        // equal the one list.
        QCOMPARE(soma, totais);
        QCOMPARE(total, totais);
        QCOMPARE(texto(p, QStringLiteral("LabSoma")), QStringLiteral("SOMA:"));
    }

    // The month picks the rows: II and III compare it as a number, VI with
    // its leading zero; VI lists the extra-budgetary accounts, one line per
    // account and unit in the consolidated view.
    void meses_data()
    {
        // campo also decides how meses() compares: with "CONTA" linhas holds the texts of that
        // field in print order, otherwise it holds whole sorted lines.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("linhas");

        // ATIVO has rows in months 9, 10 and 11 with identical amounts, so a wrong month filter
        // would show as a repeated account.
        QTest::newRow("II, October") << int(ItensAnexo::II) << "1" << "10" << "CONTA"
                                     << QStringList{"10000000000 - ATIVO", "21881010100 - CONSIGNAÇÕES - RGPS/INSS"};
        // The month arrives as "01" while the table holds 1. The same account also has a December
        // row, which would make a second entry if it were picked up.
        QTest::newRow("III, January") << int(ItensAnexo::III) << "1" << "01" << "CONTA"
                                      << QStringList{"62213010000 - CRÉDITO EMPENHADO A LIQUIDAR"};
        // Annex VI prints the credit before the debit: the row inserted with debit 300 and credit
        // 320 reads 320,00 then 300,00.
        QTest::newRow("VI, January, entity 2")
            << int(ItensAnexo::VI) << "2" << "01" << "IDENTIFICACAO"
            << QStringList{"21881010100 - CONSIGNAÇÕES - RGPS/INSS -300,00 320,00 300,00 -320,00"};
        // One line per entity, not a sum of 1.740,00. The lines are sorted as text before the
        // comparison, so "-1.400,00" must stand before "-340,00" here.
        QTest::newRow("VI, October, consolidated")
            << int(ItensAnexo::VI) << "0" << "10" << "IDENTIFICACAO"
            << QStringList{"21881010100 - CONSIGNAÇÕES - RGPS/INSS -1.400,00 1.420,00 1.400,00 -1.420,00",
                           "21881010100 - CONSIGNAÇÕES - RGPS/INSS -340,00 350,00 340,00 -350,00"};
    }

    void meses()
    {
        QFETCH(int, item);
        QFETCH(QString, cod);
        QFETCH(QString, mes);
        QFETCH(QString, campo);
        QFETCH(QStringList, linhas);

        conta(QStringLiteral("10000000000"), QStringLiteral("ATIVO"), QStringLiteral("D"), QStringLiteral("P"));
        conta(QStringLiteral("21881010100"), QStringLiteral("CONSIGNAÇÕES - RGPS/INSS"), QStringLiteral("C"),
              QStringLiteral("P"));
        conta(QStringLiteral("62213010000"), QStringLiteral("CRÉDITO EMPENHADO A LIQUIDAR"), QStringLiteral("C"),
              QStringLiteral("O"));
        // Annex VI lists the accounts that EXTRA points to through BALCO_QZV. Emptying the table
        // first leaves 21881010100 as the only one, whatever the demonstration data held.
        exec(QStringLiteral("DELETE FROM EXTRA"));
        exec(QStringLiteral("INSERT INTO EXTRA (CODIGO, NOME, BALCO_QZV) VALUES (1, 'INSS', '21881010100')"));
        // Beside the expected rows there are decoys: neighbouring months 9 and 11, December next
        // to January, and an ATIVO row of entity 2 in January. Any of them in the output means
        // that the filter on month, entity or account is too wide.
        saldos({{1, QStringLiteral("10000000000"), 9, 1, 1, 1, 1, {}},
                {1, QStringLiteral("10000000000"), 10, 1, 1, 1, 1, {}},
                {1, QStringLiteral("10000000000"), 11, 1, 1, 1, 1, {}},
                {1, QStringLiteral("21881010100"), 10, -1400, 1400, 1420, -1420, {}},
                {2, QStringLiteral("21881010100"), 10, -340, 340, 350, -350, {}},
                {2, QStringLiteral("21881010100"), 1, -300, 300, 320, -320, {}},
                {2, QStringLiteral("10000000000"), 1, 7, 7, 7, 7, {}},
                {1, QStringLiteral("62213010000"), 1, -3000, 200, 1200, -4000, {}},
                {1, QStringLiteral("62213010000"), 12, -3000, 200, 1200, -4000, {}}});
        assinaturas(cod, false, false, false);
        const ReportDocument doc = imprime(item, contexto(cod, mes));
        // lines() also returns headings, totals and summary texts, so only lines that begin with
        // one of the three test accounts are kept.
        QStringList lidas;
        for (const QString &l : doc.pages[0].lines())
            if (l.startsWith(QLatin1String("10000000000")) || l.startsWith(QLatin1String("2188")) ||
                l.startsWith(QLatin1String("6221")))
                lidas << l;
        // The CONTA rows compare one field in print order, so they check the order too; the annex
        // VI rows compare whole lines and so check the amounts.
        if (campo == QLatin1String("CONTA")) {
            QCOMPARE(allTexts(doc, campo), linhas);
        } else {
            lidas.sort(); // the annex sets no order
            QCOMPARE(lidas, linhas);
        }
    }

    // Through the PDF output: the annex's texts come back out of the file.
    void pdfDoAnexoII()
    {
        balanceteLongo();
        // Only the left signatory is selected, matching RegiaoESQ below: the signatory row and the
        // region switch are both set for the name to come out.
        assinaturas(QStringLiteral("1"), true, false, false);
        const QString pdf = m_amb.dir.root() + QStringLiteral("anexo2.pdf");
        // ImprimeAnexo is given no output here, so the target goes in through the default output,
        // which must be set before the call.
        ReportOutput out;
        out.target = ReportTarget::PdfFile;
        out.pdfPath = pdf;
        ReportOutput::setDefaultOutput(out);
        ContextoAnexo c = contexto(QStringLiteral("1"), QStringLiteral("02"));
        c.RegiaoESQ = true;
        // Unlike the imprime() helper, this goes through the entry point that sends the report to
        // the chosen output and reports success, so the texts have to be read from the file.
        QVERIFY(ImprimeAnexo(ItensAnexo::II, c));
        // The default output is shared by all prints, so it is restored before the QSKIP below,
        // which leaves the function.
        ReportOutput::resetDefaultOutput();
        // Without the tool only the reading back is skipped; by then the print itself has been
        // checked.
        if (!hasPdfToText())
            QSKIP("pdftotext (Debian package poppler-utils) is not installed: the PDF text cannot be checked");
        // simplified() turns line breaks and runs of blanks from the page layout into single
        // blanks; otherwise texts of several words could miss only because of spacing.
        const QString text = pdfToText(pdf).simplified();
        // The texts cover header, captions, rows, grand total and signature. "Página 2 de 2" shows
        // that both pages reached the file with the final page count. On a failure the message
        // carries the whole extracted text.
        for (const QString &s : {QStringLiteral("ANEXO II"), QStringLiteral("Balancete de Verificação do Sistema Financeiro"),
                                 QStringLiteral("Mês/Ano: 02/2016"), QStringLiteral("Página 2 de 2"),
                                 QStringLiteral("Saldo do Mês Anterior (R$)"), QStringLiteral("10000000000 - ATIVO"),
                                 QStringLiteral("TOTAL GERAL:"), QStringLiteral("ANTÔNIO CARLOS DE ALMEIDA")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n---\n") + text));
    }
};

// Supplies main() for this test program. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file, so its generated code has to be compiled here.
QTEST_MAIN(TstAnexos)
#include "tst_anexos.moc"
