// The item, item-group, cancellation, invitation, participant, bid and
// subcontracting files over the demonstration's immediate send of January
// 22 (propostas/demo.sql: tenders 8501-8506 beside tenders 1 and 2), the
// item group without description of May 10, and the supplier sanctions of
// March and May. Expected rows are typed from the demonstration's rows.
#include "app/BaseDados.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/RegistroGeradores.h"
#include "generators/licitacao/GeradoresLicitacao.h"
#include "AmbienteGerador.h"
#include "FusoHorario.h"
#include "LogsGerador.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>

using Montagem = std::function<void()>;
Q_DECLARE_METATYPE(Montagem)

namespace {

void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }

// Ends with the opening quote of the file name. integridade() picks the log rows that start with
// it and outros() drops the rows that contain it, so a change in the message's wording has to be
// made here as well.
const QString kIntegridade = QStringLiteral("Advertência de Integridade Referencial - Lançamento feito no XML \"");

// The rows of `linhas` that belong to the tenders of this demonstration
// (numbers 00000008501/2016 and on).
QStringList nossas(const QStringList &linhas)
{
    // Matches by text, not by field: the reported number has eleven digits, so 8501 is
    // "00000008501", which contains "000000085". Tenders 1 and 2 fall out.
    QStringList out;
    for (const QString &l : linhas)
        if (l.contains(QLatin1String("000000085")))
            out << l;
    return out;
}

// Reduces the messages shown to the user to their texts, in the order shown, for comparison with
// plain lists.
QStringList textos(const std::vector<MessageRequest> &h)
{
    QStringList out;
    for (const MessageRequest &m : h)
        out << m.text;
    return out;
}

} // namespace

// Runs the generators on the demonstration's tenders and compares the records written, the log and
// the messages shown. Unlike the tests that build their own tenders, these change the
// demonstration's rows in place, so cleanup() has to know every change a test makes.
class TstPropostas : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // An alias for the generation object inside m_a, which therefore has to be declared first.
    TGeracao &m_g = m_a.g;

    // The entity is a parameter here because some files depend on it: entidadeDosLances() runs the
    // same date for entities 1 and 2.
    TValoresExecucao imediato(const QString &data, const QString &entidade = QStringLiteral("1")) const
    {
        TValoresExecucao v = m_a.inicial(entidade);
        v.TipoPasta = QStringLiteral("CARGA DE ENVIO IMEDIATO");
        v.DTemp = data;
        v.Mes = data.mid(3, 2);
        return v;
    }
    // Passing false for `novaSaida` keeps the folder of the previous run, for a test that has put
    // files in it; convites() needs this. The first run of a test has to leave it true, so that
    // the folder is its own.
    void roda(const QStringList &metodos, const TValoresExecucao &v, bool novaSaida = true)
    {
        if (novaSaida)
            m_a.novaSaida();
        TValoresExecucao w = v;
        w.Caminho = m_a.saida->path() + QLatin1Char('/');
        // The messages shown are kept in a history that outlives a run. Without this the totals of
        // an earlier run would stand before those of the current one in textos().
        MessageService::clearHistory();
        m_a.executa(metodos, w, metodos);
    }
    // The immediate-send chain's registry and procurement files, in chain
    // order.
    void rodaCadeia(const QString &data, const QString &entidade = QStringLiteral("1"))
    {
        // The registry goes first because the files that name a supplier look it up there as their
        // parent. The order of MetodosEnvioImediato() is kept, since a parent has to be written
        // before the files that refer to it.
        roda(QStringList{QStringLiteral("CADASTRO_GERAL")} + MetodosEnvioImediato(), imediato(data, entidade));
    }
    QStringList linhas(const QString &arquivo, const QStringList &campos = {}) const
    {
        return m_a.linhas(arquivo + QStringLiteral(".XML"), campos);
    }
    bool existe(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo + QStringLiteral(".XML"))); }

    // The parent-reference warnings of the run against parents other than
    // the registry, as "FILE>PARENT:values".
    static QStringList integridade()
    {
        QStringList out;
        for (const QString &l : LogsGerador::logsPorArquivo()) {
            // Field 0 is the file, 1 the status, 2 the description and 3 the fix.
            const QStringList p = l.split(QLatin1Char('|'));
            // References to the registry are left out, and so is the documents' file.
            if (!p.at(2).startsWith(kIntegridade) || p.at(2).contains(QLatin1String("\"CADASTRO_GERAL\"")) ||
                p.at(0) == QLatin1String("PROCESSO_LICITATORIO_DOCUMENTO.XML"))
                continue;
            const QString d = p.at(2);
            // The offsets step over the searched text itself, 9 characters for the parent's and 12
            // for the next one, so that each position lands just after the opening quote.
            const int pai = d.indexOf(QLatin1String("XML Pai \"")) + 9;
            const int procurado = d.indexOf(QLatin1String("Procurado: \"")) + 12;
            // Drops ".XML" from the file and the closing quote from the values. A lot of tender
            // 8506 without its opening notice becomes
            // "PROC_LICIT_LOTE>PROC_LICIT_ABERTURA_RETIFIC:00000008506/2016;01;13/01/2016;1".
            out << p.at(0).chopped(4) + QLatin1Char('>') + d.mid(pai, d.indexOf(QLatin1Char('"'), pai) - pai) +
                       QLatin1Char(':') + d.mid(procurado).chopped(1);
        }
        return out;
    }
    // The other log rows ("FILE|STATUS|DESCRIPTION|FIX"), each once, with
    // the run's folder as "<pasta>".
    QStringList outros() const
    {
        QStringList out;
        // Taken by value, because the text is altered below. The rows dropped by the condition are
        // the parent warnings, both for a value not found and for a parent file that is absent.
        for (QString l : LogsGerador::logsPorArquivo())
            // The documents' file has its own test.
            if (!l.contains(kIntegridade) && !l.contains(QLatin1String("não encontrado e é necessário para validar")) &&
                !l.startsWith(QLatin1String("PROCESSO_LICITATORIO_DOCUMENTO.XML|"))) {
                // The output folder is a new one for each run, so its path is replaced by a fixed
                // mark that the expected texts can name.
                l.replace(m_g.CaminhoExibido(QString()), QLatin1String("<pasta>"));
                // Compared after the replacement. PAPEL SULFITE A4 is an item of both 8501 and
                // 8502, yet its unit warning counts once.
                if (!out.contains(l))
                    out << l;
            }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraTodosGeradores();
    }
    // Puts back the demonstration's own values, typed here as literals: a change to these tenders
    // in propostas/demo.sql has to be repeated in this list. The statements undo, in turn, the
    // renumbering of items, the state of 8505, the letter added by convites(), the dates of 8507
    // and the purchasing parameter.
    void cleanup()
    {
        m_g.Termina();
        for (const char *sql : {"UPDATE CADPROLIC SET ITEM_AG = ITEM WHERE NUMLIC > 8500",
                                "UPDATE CADLIC SET COMP = 6 WHERE NUMLIC = 8505",
                                "DELETE FROM DOCUMENTOS_RTF WHERE NUMLIC = 8505 AND NUMERO = 8503",
                                "UPDATE CADLIC SET DATAE = '2016-05-02', DTPUB = NULL, DTHOM = '2016-05-09', "
                                "DTENVIO_QZV = '2016-05-10' WHERE NUMLIC = 8507",
                                "DELETE FROM PARAMCOPRAS", "INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '2')"})
            exec(QString::fromLatin1(sql));
    }

    // The demonstration's send of January 22, every file of the chain.
    void envioDaDemonstracao()
    {
        // The whole chain runs at once because the parent checks below need the parent files of
        // the same run.
        rodaCadeia(QStringLiteral("22.01.2016"));
        const QString unidade = QStringLiteral(
            "ITEM_PROC_LICIT.XML|ADVERTENCIA|ADVERTÊNCIA: Unidade de Medida do QZV não informado para o item %1 (Será "
            "colocado a Unidade 09-Unidade no campo)|Para colocar a Unidade certa entre no Módulo Conta > Cadastro "
            "Auxiliares > 12 - Produtos > Unidade de Medida de Produtos > Campo Unidade de Medida QZV e verifique!!!");
        // The %1 is the file name of the invitation, and "<pasta>" is the mark that outros() puts
        // in place of the run's folder.
        const QString convite = QStringLiteral("CONVIDADO_PROC_LICIT.XML|ADVERTENCIA|Arquivo <pasta>%1 referente ao "
                                               "Convite da Licitação n.º \"00000008505/2016\" não encontrado|");
        // Both sides are sorted, so the order in which the files log their warnings does not
        // matter, only which warnings there are.
        QCOMPARE(LogsGerador::ordenadas(outros()),
                 LogsGerador::ordenadas(
                     {unidade.arg(QStringLiteral("GASOLINA COMUM")), unidade.arg(QStringLiteral("ÓLEO DIESEL S10")),
                      unidade.arg(QStringLiteral("PAPEL SULFITE A4")), convite.arg(QStringLiteral("CVLIC_201601_00001.PDF")),
                      convite.arg(QStringLiteral("CVLIC_201601_00002.PDF")),
                      QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID.XML|ADVERTENCIA|Tipo CRC da Certidão do Participante "
                                     "com CNPJ \"85.240.004/0001-08\" da Licitação Nº.: 00000008501/2016 não Informado e "
                                     "é obrigatório conforme Layout do ZELBO.|Compras > 05 - Cadastros Auxiliares > "
                                     "05.02 - Fases da Licitação > 05.02.02 - Certidão de Registro Cadastral dos "
                                     "Fornecedores")}));
        // Only the cancelled tenders, absent from the opening notice, miss
        // their parents (8505's two items logged once): every item, item
        // group, cancellation and bid finds its own.
        QCOMPARE(integridade(),
                 (QStringList{"PROC_LICIT_LOTE>PROC_LICIT_ABERTURA_RETIFIC:00000008506/2016;01;13/01/2016;1",
                              "ITEM_PROC_LICIT>PROC_LICIT_ABERTURA_RETIFIC:00000008505/2016;01;12/01/2016;1",
                              "ITEM_PROC_LICIT>PROC_LICIT_ABERTURA_RETIFIC:00000008506/2016;01;13/01/2016;1"}));

        // Items: account 3311108 (type 1) keeps only the court code;
        // 3311101 (type 2) with court code 9999999-1 its description too;
        // other accounts their classification and unit ("09" for a unit
        // without court code, "99" without sub-unfolding). By item: group 0
        // and the small-firm flag ("N" when empty); by item group (8502):
        // the group, no flag, the grouped value.
        const QStringList campos{"PLIC_Numero",  "MLIC_Codigo",         "PLIC_Data",    "PLIC_Situacao",
                                 "IPLIC_NumeroItem", "PLICLOTE_NumeroLote", "ELDE_Codigo", "SELDE_Codigo",
                                 "DELDE_Codigo", "IPLIC_DescricaoItem", "IPLIC_ItemMicroEmpresa",
                                 "IPLIC_Quantidade", "IPLIC_UnidadeMedida", "IPLIC_ValEstimado", "TIPL_CODIGO"};
        // The first seven rows are the four items of 8501 and the three of 8502, the two tenders
        // that cover the cases above. In 8502 the flag field is empty, and the last field is
        // filled only where the court code stands in for the classification.
        QCOMPARE(nossas(linhas(QStringLiteral("ITEM_PROC_LICIT"), campos)).mid(0, 7),
                 (QStringList{
                     "00000008501/2016|12|11/01/2016|1|1|0|||||S|30.00||4500.00|1234567-8",
                     "00000008501/2016|12|11/01/2016|1|2|0||||KIT PEDAGÓGICO NÃO CATALOGADO|N|10.00||200.00|9999999-1",
                     "00000008501/2016|12|11/01/2016|1|3|0|30|16|07|PAPEL SULFITE A4|N|100.00|09|2500.00|",
                     "00000008501/2016|12|11/01/2016|1|4|0|39|78|00|SERVIÇO DE LIMPEZA DE CAIXA D'ÁGUA|N|12.00|99|12000.00|",
                     "00000008502/2016|03|11/01/2016|1|1|1|30|16|01|PAPEL SULFITE A4||200.00|09|4800.00|",
                     "00000008502/2016|03|11/01/2016|1|2|1||||KIT PEDAGÓGICO NÃO CATALOGADO||5.00||400.00|9999999-1",
                     "00000008502/2016|03|11/01/2016|1|3|2|30|22|00|DETERGENTE NEUTRO 5 L||40.00|99|740.00|"}));
        // Quantities and values are sums over the group: group 1 of 8502 has 200 + 5 = 205 units
        // and 4800 + 400 = 5200.00. The last field is S for that group alone. Tenders judged by
        // item have no rows here.
        QCOMPARE(linhas(QStringLiteral("PROC_LICIT_LOTE")),
                 (QStringList{"00000008502/2016|03|11/01/2016|1|1|MATERIAL DE EXPEDIENTE|205.00|5200.00|S",
                              "00000008502/2016|03|11/01/2016|1|2|MATERIAL DE LIMPEZA|40.00|740.00|N",
                              "00000008506/2016|01|13/01/2016|1|1|MATERIAL DE LIMPEZA|60.00|1110.00|N"}));
        // The totals, right-aligned in the picture "###.###.###.##0,000":
        // every item of the date (tender 1 8000 x 3.85 + 5000 x
        // 3.40, tender 2 5400, 8501 19200, 8502 5940, 8503 9000, 8504 3000,
        // 8505 1620, 8506 1110), and the item groups.
        QCOMPARE(textos(MessageService::history()),
                 (QStringList{"Soma Total dos Itens do XML \"PROC_LICIT_LOTE\": " + QStringLiteral("7.050,000").rightJustified(19),
                              "Soma Total dos Itens do XML \"ITEM_PROC_LICIT\": " +
                                  QStringLiteral("93.070,000").rightJustified(19)}));
        // The failed tender's motive; state 8 has none.
        QCOMPARE(linhas(QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT")),
                 (QStringList{"00000008505/2016|01|12/01/2016|1|1|0|12/01/2016|FRACASSADA",
                              "00000008505/2016|01|12/01/2016|1|2|0|12/01/2016|FRACASSADA",
                              "00000008506/2016|01|13/01/2016|1|1|1|13/01/2016|"}));
        // Only 8506 is judged by item group. 8505 was cancelled too, but its items are in group 0,
        // so it appears in the item cancellations alone.
        QCOMPARE(linhas(QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE")),
                 QStringList{"00000008506/2016|01|13/01/2016|1|1|13/01/2016|"});

        // The file name is made of the year and month, 201601, and a running number of five
        // digits. The two PDFs are not in the output folder, hence the two warnings expected
        // above.
        QCOMPARE(linhas(QStringLiteral("CONVIDADO_PROC_LICIT")),
                 (QStringList{"00000008505/2016|01|85.210.001/0001-13|13/01/2016|CVLIC_201601_00001.PDF",
                              "00000008505/2016|01|85.220.002/0001-49|14/01/2016|CVLIC_201601_00002.PDF"}));
        // The bidders of each tender's last sitting: 8503 sat only in the
        // first of 8501.
        QCOMPARE(nossas(linhas(QStringLiteral("PARTICIPANTE_PROC_LICIT"))),
                 (QStringList{"00000008501/2016|12|85.210.001/0001-13|2|", "00000008501/2016|12|85.220.002/0001-49|2|",
                              "00000008501/2016|12|85.240.004/0001-08|2|", "00000008502/2016|03|85.210.001/0001-13|2|",
                              "00000008502/2016|03|85.220.002/0001-49|2|", "00000008503/2016|12|85.210.001/0001-13|2|",
                              "00000008503/2016|12|85.220.002/0001-49|2|", "00000008504/2016|08|85.250.005/0001-25|2|"}));
        // "123" padded to 25, a number of 30 characters cut to 25.
        QCOMPARE(linhas(QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID")),
                 (QStringList{"00000008501/2016|12|85.210.001/0001-13|0000000000000000000000123|01|04/01/2016|04/07/2016|",
                              "00000008501/2016|12|85.220.002/0001-49|CRC-2016/000123456789-ABC|02|05/01/2016|31/12/2016|",
                              "00000008501/2016|12|85.240.004/0001-08|0000000000000000000004455||06/01/2016|30/06/2016|"}));

        // Bids per item. 8501 item 1: the winner's last positive round and
        // proposal; a qualified loser at 0.00 is not qualified and has no
        // values (its quoted quantity stays); a bidder not qualified has
        // nothing. 8503: percentages only. 8504: a public call without
        // bidding round takes its final result.
        const QStringList bid{"PLIC_Numero",          "IPLIC_NumeroItem",         "PLICLOTE_NumeroLote",
                              "CG_Identificacao",     "PCPLIC_Vencedor",          "PCPLIC_Habilitado",
                              "PCPLIC_TipoValor",     "PCPLIC_QuantidadeCotada",  "PCPLIC_ValorCotado",
                              "PCPLIC_ValorPropostaOriginal", "PCPLIC_Percentual", "PCPLIC_PercentualPropostaOrig",
                              "PCPLIC_PrefereMicroempresa", "PCPLIC_SaneamMicroempresa", "PCPLIC_TipoParticipacao",
                              "PLIC_Situacao",        "PLIC_SituacaoPLS",         "PLIC_DataSituacaoPLS",
                              "PCPLIC_DataProposta"};
        // The last four fields are the same in every bid: notice situation 1, situation 5 with its
        // date, January 21, and the proposal date, January 18.
        const QString fim = QStringLiteral("|1|5|21/01/2016|18/01/2016");
        // 8502 has no rows here, since it is judged by item group and its bids go to the file
        // checked next. For 8503 the value type is 2 and only percentages are given; taken off its
        // 9000.00, 12.50 and 10.00 percent leave the 7875.00 and 8100.00 that the subcontracting
        // rows below show.
        QCOMPARE(linhas(QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM"), bid),
                 (QStringList{"00000008501/2016|1|0|85.210.001/0001-13|S|S|1|30.00|4200.00|4400.00|||N|A|2" + fim,
                              "00000008501/2016|1|0|85.220.002/0001-49|N|N|1|30.00||||||A|2" + fim,
                              "00000008501/2016|1|0|85.240.004/0001-08|N|N|1|||||||A|2" + fim,
                              "00000008501/2016|2|0|85.210.001/0001-13|S|S|1|10.00|185.00|190.00|||N|A|2" + fim,
                              "00000008501/2016|2|0|85.240.004/0001-08|N|N|1|||||||A|2" + fim,
                              "00000008503/2016|1|0|85.210.001/0001-13|S|S|2|1.00|||12.50|10.00|N|S|1" + fim,
                              "00000008503/2016|1|0|85.220.002/0001-49|N|S|2|1.00|||10.00|8.00||S|1" + fim,
                              "00000008504/2016|1|0|85.250.005/0001-25|S|S|1|500.00|2950.00|2950.00|||N|A|2" + fim}));
        // Bids per item group (8502): a qualified bidder whose group sums
        // to 0 is not qualified.
        QCOMPARE(linhas(QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE"),
                        {"PLIC_Numero", "PLICLOTE_NumeroLote", "CG_Identificacao", "PCPLICLOTE_Vencedor",
                         "PCPLICLOTE_Habilitado", "PCPLICLOTE_TipoValor", "PCPLICLOTE_ValorCotado",
                         "PCPLICLOTE_ValorPropostaOrig", "PCPLICLOTE_Percentual", "PCPLICLOTE_PrefereMicroEmpresa",
                         "PCPLICLOTE_SaneamMicroEmpresa", "PCPLICLOTE_TipoParticipacao"}),
                 (QStringList{"00000008502/2016|1|85.210.001/0001-13|S|S|1|5400.00|5400.00||N|N|2",
                              "00000008502/2016|1|85.220.002/0001-49|N|N|1|||||N|2",
                              "00000008502/2016|2|85.220.002/0001-49|S|S|1|700.00|700.00||N|N|2"}));
        // Every sitting's final values; 8502's 0 on item 1 of 8501 and of
        // 8502 left out, 8504's value missing on item 2 of 8501 kept.
        QCOMPARE(linhas(QStringLiteral("SUBCONTRATACAO_PROC_LICIT"),
                        {"PLIC_Numero", "PLIC_Situacao", "PLICLOTE_NumeroLote", "CG_Identificacao", "IPLIC_NumeroItem",
                         "SPLI_IdentifSubcontratado", "SPLI_ValorSubcontratacao", "SPLI_PercentualSubcontratacao"}),
                 (QStringList{"00000008501/2016|1|0|85.210.001/0001-13|1|85.210.001/0001-13|4200.00|0.00",
                              "00000008501/2016|1|0|85.210.001/0001-13|2|85.210.001/0001-13|185.00|0.00",
                              "00000008501/2016|1|0|85.230.003/0001-74|1|85.230.003/0001-74|4600.00|0.00",
                              "00000008501/2016|1|0|85.240.004/0001-08|1|85.240.004/0001-08|4450.00|0.00",
                              "00000008501/2016|1|0|85.240.004/0001-08|2|85.240.004/0001-08|0.00|0.00",
                              "00000008502/2016|1|1|85.210.001/0001-13|1|85.210.001/0001-13|5000.00|0.00",
                              "00000008502/2016|1|1|85.210.001/0001-13|2|85.210.001/0001-13|400.00|0.00",
                              "00000008502/2016|1|2|85.220.002/0001-49|3|85.220.002/0001-49|700.00|0.00",
                              "00000008503/2016|1|0|85.210.001/0001-13|1|85.210.001/0001-13|7875.00|0.00",
                              "00000008503/2016|1|0|85.220.002/0001-49|1|85.220.002/0001-49|8100.00|0.00",
                              "00000008504/2016|1|0|85.250.005/0001-25|1|85.250.005/0001-25|2950.00|0.00"}));
    }

    // Each tender's items are numbered as that tender is judged, in the
    // items, the bids and the subcontracting alike: 8501 (not global) by
    // the purchasing parameter, 8502 (globally by item group) by grouped
    // number whatever the parameter.
    void numeracaoPorLicitacao_data()
    {
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<QStringList>("itens8501");
        QTest::addColumn<QStringList>("lances8501");
        // The bids expected are three on the first item and two on the second, so the item numbers
        // repeat.
        QTest::newRow("por item") << "2" << QStringList{"1", "2", "3", "4"} << QStringList{"1", "1", "1", "2", "2"};
        QTest::newRow("agrupado") << "1" << QStringList{"11", "12", "13", "14"}
                                  << QStringList{"11", "11", "11", "12", "12"};
    }
    void numeracaoPorLicitacao()
    {
        QFETCH(QString, parametro);
        QFETCH(QStringList, itens8501);
        QFETCH(QStringList, lances8501);
        // In the demonstration ITEM_AG equals ITEM, which would hide the numbering used. Adding 10
        // here and 20 to the other tender makes each source visible: 11 can only be a grouped
        // number of 8501, and 21 one of 8502.
        exec(QStringLiteral("UPDATE CADPROLIC SET ITEM_AG = ITEM + 10 WHERE NUMLIC = 8501"));
        exec(QStringLiteral("UPDATE CADPROLIC SET ITEM_AG = ITEM + 20 WHERE NUMLIC = 8502"));
        // Sets the parameter that 8501 depends on. "2" leaves its items at 1 to 4, "1" turns them
        // into 11 to 14.
        exec(QStringLiteral("UPDATE PARAMCOPRAS SET AGRUPACAO = :A"), {{QStringLiteral("A"), parametro}});
        rodaCadeia(QStringLiteral("22.01.2016"));
        // Asks for two fields, so what follows the first "|" is the item number. The rows keep the
        // order of the file, and repeated numbers stay.
        auto numeros = [this](const QString &arquivo, const QString &tender) {
            QStringList out;
            for (const QString &l : linhas(arquivo, {"PLIC_Numero", "IPLIC_NumeroItem"}))
                if (l.startsWith(tender))
                    out << l.section(QLatin1Char('|'), 1);
            return out;
        };
        QCOMPARE(numeros(QStringLiteral("ITEM_PROC_LICIT"), QStringLiteral("00000008501")), itens8501);
        // Expected as a constant, outside the data columns, because a tender judged globally by
        // item group takes the grouped number under either parameter.
        QCOMPARE(numeros(QStringLiteral("ITEM_PROC_LICIT"), QStringLiteral("00000008502")),
                 (QStringList{"21", "22", "23"}));
        QCOMPARE(numeros(QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM"), QStringLiteral("00000008501")), lances8501);
        QCOMPARE(numeros(QStringLiteral("SUBCONTRATACAO_PROC_LICIT"), QStringLiteral("00000008502")),
                 (QStringList{"21", "22", "23"}));
        // The bids and cancellations find their items.
        for (const QString &l : integridade())
            QVERIFY2(!l.contains(QLatin1String(">ITEM_PROC_LICIT:")), qPrintable(l));
    }

    // The motive of a cancelled tender by its state.
    void motivoCancelamento_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("anulada") << 4 << "ANULADA";
        QTest::newRow("deserta") << 5 << "DESERTA";
        QTest::newRow("fracassada") << 6 << "FRACASSADA";
        QTest::newRow("revogada") << 7 << "REVOGADA";
        // State 8 is still a cancellation: the records are written, with an empty motive.
        QTest::newRow("outro estado") << 8 << "";
        // The "-" stands for no record at all, which differs from the empty motive above: state 3
        // is not a cancellation.
        QTest::newRow("homologada") << 3 << "-";
    }
    void motivoCancelamento()
    {
        QFETCH(int, estado);
        QFETCH(QString, motivo);
        // Only 8505 changes; the demonstration has it in state 6, which cleanup() restores.
        exec(QStringLiteral("UPDATE CADLIC SET COMP = :C WHERE NUMLIC = 8505"), {{QStringLiteral("C"), estado}});
        roda({QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT")}, imediato(QStringLiteral("22.01.2016")));
        QStringList esperado;
        // The tender has two items, and each gets a cancellation record with the same motive.
        if (motivo != QLatin1String("-"))
            esperado << QStringLiteral("00000008505/2016|1|") + motivo << QStringLiteral("00000008505/2016|2|") + motivo;
        QStringList obtido;
        // The file also holds the cancelled item of 8506, whose state does not change, so the rows
        // are filtered by tender.
        for (const QString &l : linhas(QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT"),
                                       {"PLIC_Numero", "IPLIC_NumeroItem", "CILIC_Motivo"}))
            if (l.startsWith(QLatin1String("00000008505")))
                obtido << l;
        QCOMPARE(obtido, esperado);
    }

    // A tender whose dates are at a midnight America/Sao_Paulo skips
    // (16/10/2016, the clocks went to 01:00) is of that day in every zone.
    void envioNumaMeiaNoiteQueNaoHa_data()
    {
        QTest::addColumn<QByteArray>("fuso");
        for (const char *z : {"UTC", "America/Sao_Paulo"})
            QTest::newRow(z) << QByteArray(z);
    }
    void envioNumaMeiaNoiteQueNaoHa()
    {
        QFETCH(QByteArray, fuso);
        // A named object, so that it lives until the end of the test and covers the update, the
        // run and the comparison.
        const FusoHorario zona(fuso.constData());
        // The three columns with a time are set to exactly 00:00:00, a local time that does not
        // exist in São Paulo on that day. A date taken through local time could come out wrong or
        // invalid there, while UTC serves as the plain case.
        exec(QStringLiteral("UPDATE CADLIC SET DATAE = '2016-10-16 00:00:00', DTPUB = '2016-10-16 00:00:00', "
                            "DTHOM = '2016-10-16 00:00:00', DTENVIO_QZV = '2016-10-16' WHERE NUMLIC = 8507"));
        // Both files carry the tender's date, and the item file refers to the opening notice by
        // it, so the two have to agree.
        roda({QStringLiteral("ITEM_PROC_LICIT"), QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC")},
             imediato(QStringLiteral("16.10.2016")));
        const QStringList campos{"PLIC_Numero", "PLIC_Data"};
        QCOMPARE(linhas(QStringLiteral("ITEM_PROC_LICIT"), campos), QStringList{"00000008507/2016|16/10/2016"});
        QCOMPARE(linhas(QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"), campos),
                 QStringList{"00000008507/2016|16/10/2016"});
    }

    // The item-group file of a date without item groups, and of May 10,
    // whose item group has no description; the total is shown either way.
    void lotes_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("escrito");
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<QString>("total");
        // A date without item groups gives a warning that the file is not needed and shows a total
        // of zero.
        QTest::newRow("sem lotes") << "05.07.2016" << false
                                   << QStringList{"ADVERTENCIA|ADVERTÊNCIA: Não há Licitações por Lote.|Este XML não "
                                                  "precisará ser gerado. Caso tenha Licitação por Lote, verifique no "
                                                  "Compras > Licitações > Itens por Lote. Verifique se o lote foi "
                                                  "informado nos Itens."}
                                   << "0,000";
        // The missing description is an error, so no file is written, but the group's value has
        // been summed by then and the total still appears.
        QTest::newRow("lote sem descrição")
            << "10.05.2016" << false
            << QStringList{"ERRO|Descrição do Lote da Licitação Nº.: 008507/16 não Informado e é necessário.|Inclua o "
                           "Lote nos itens em Compras > 04-Licitações > 04.03-Itens do Lote > Coluna Lote (Caso não "
                           "tenha lote cadastrado, será necessário cadastrar um antes)"}
            << "240,000";
    }
    void lotes()
    {
        QFETCH(QString, data);
        QFETCH(bool, escrito);
        QFETCH(QStringList, logs);
        QFETCH(QString, total);
        roda({QStringLiteral("PROC_LICIT_LOTE")}, imediato(data));
        QStringList obtidos;
        // One file runs alone here, so the warnings about its parents are expected and left out of
        // the comparison.
        for (const QString &l : AmbienteGerador::logs())
            if (!l.contains(QLatin1String("necessário para validar")) && !l.contains(kIntegridade))
                obtidos << l;
        QCOMPARE(obtidos, logs);
        QCOMPARE(existe(QStringLiteral("PROC_LICIT_LOTE")), escrito);
        // The figure is padded on the left to 19 characters, the length of the picture
        // "###.###.###.##0,000".
        QCOMPARE(textos(MessageService::history()),
                 QStringList{QStringLiteral("Soma Total dos Itens do XML \"PROC_LICIT_LOTE\": ") +
                             total.rightJustified(19)});
    }

    // Invitations are numbered by tender, letter date and supplier, not by
    // the order the letters were stored; a letter whose PDF is in the
    // folder is not warned about.
    void convites()
    {
        // Stored after the demonstration's letters but dated January 12, before the other two,
        // which are of January 13 and 14. If the numbers followed the order of storage, this one
        // would get 00003 instead of 00001.
        exec(QStringLiteral("INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, DATADOC, NUMLIC) "
                            "VALUES (8503, 7, 'C8505', '2016-01-12', 8505)"));
        roda({QStringLiteral("CONVIDADO_PROC_LICIT")}, imediato(QStringLiteral("22.01.2016")));
        QCOMPARE(linhas(QStringLiteral("CONVIDADO_PROC_LICIT"), {"CG_Identificacao", "CVLIC_NomeArqPDF"}),
                 (QStringList{"85.230.003/0001-74|CVLIC_201601_00001.PDF", "85.210.001/0001-13|CVLIC_201601_00002.PDF",
                              "85.220.002/0001-49|CVLIC_201601_00003.PDF"}));
        // The copy goes into the folder of the run above, under the name that run gave to the
        // first invitation. QFile::copy does not overwrite, so it fails if a file of that name is
        // already there.
        QVERIFY(QFile::copy(QStringLiteral(QZVQX_SOURCE_DIR "/data/demo/CVLIC_201601_00001.PDF"),
                            m_a.arquivo(QStringLiteral("CVLIC_201601_00001.PDF"))));
        // The folder must be kept: a new one would lack the PDF just copied, and all three
        // invitations would be warned about again.
        roda({QStringLiteral("CONVIDADO_PROC_LICIT")}, imediato(QStringLiteral("22.01.2016")), false);
        QStringList avisos;
        // The warning names the file with its full path, so only the name is taken out of it.
        const QRegularExpression nome(QStringLiteral("CVLIC_\\d+_\\d+\\.PDF"));
        for (const QString &l : AmbienteGerador::log("DESCRICAO"))
            if (l.startsWith(QLatin1String("Arquivo ")))
                avisos << nome.match(l).captured();
        QCOMPARE(avisos, (QStringList{"CVLIC_201601_00002.PDF", "CVLIC_201601_00003.PDF"}));
    }

    // A bid's entity: its item's cost centre, else the item group's, else
    // the tender's (8504's item has no cost centre).
    void entidadeDosLances_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("tenders");
        // 8502 is missing from the list because it is judged by item group and has no rows in this
        // file, whatever the entity.
        QTest::newRow("entidade 1") << "1" << QStringList{"00000008501/2016", "00000008503/2016", "00000008504/2016"};
        QTest::newRow("entidade 2") << "2" << QStringList();
    }
    void entidadeDosLances()
    {
        QFETCH(QString, entidade);
        QFETCH(QStringList, tenders);
        roda({QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM")}, imediato(QStringLiteral("22.01.2016"), entidade));
        QStringList obtidos;
        // The file may be missing when the entity has no bids, so it is read only if it exists;
        // the list then stays empty, as entity 2 expects.
        if (existe(QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM")))
            for (const QString &l : linhas(QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM"), {"PLIC_Numero"}))
                if (!obtidos.contains(l))
                    obtidos << l;
        QCOMPARE(obtidos, tenders);
    }

    // The sanctions of the month by origin: contract (1) and amendment (2)
    // with their numbers, type and dates; tender (3) with its number and
    // modality; 5 nothing; 7 only the dates. Type 09 is not selected; only
    // the client entity's run lists them; May's type 08 is not in the
    // court table.
    void sancoes_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("registros");
        QTest::addColumn<QStringList>("erros");
        // The identification after the tender-like number is the supplier's, followed by the
        // origin. The fields that an origin does not use stay empty but keep their place, so every
        // record has the same number of separators.
        QTest::newRow("março") << "03 - MARÇO" << "1"
                               << QStringList{"00000008501/2016|2|85.210.001/0001-13|1|00000000012/2016|00000000000/2016|||"
                                              "03/03/2016|03/09/2016|42|SANC_201603_00012.PDF|1",
                                              "00000008502/2016|1|85.220.002/0001-49|2|00000000007/2015|00000000007/2015|||"
                                              "08/03/2016|31/03/2016|42|SANC_201603_00007.PDF|3",
                                              "00000008503/2016|3|85.230.003/0001-74|3|||00000008501/2016|12|||43|"
                                              "SANC_201603_08501.PDF|",
                                              "00000008504/2016|1|85.240.004/0001-08|5||||||||SANC_201603_00003.PDF|",
                                              "00000008505/2016|3|85.260.006/0001-50|7|||||21/03/2016|21/03/2017||"
                                              "SANC_201603_00004.PDF|"}
                               << QStringList();
        QTest::newRow("outra entidade") << "03 - MARÇO" << "2" << QStringList() << QStringList();
        // A type outside the table is an error that names the supplier, and the month's file is
        // not written.
        QTest::newRow("tipo fora da tabela")
            << "05 - MAIO" << "1" << QStringList()
            << QStringList{"ERRO|Codigo do Tipo de Sanção não encontrado nas Tabela de Bancos do Zelbo - "
                           "Fornecedor:85.240.004/0001-08|Módulo Contas > Cadastro Auxiliares > Fornecedores"};
    }
    void sancoes()
    {
        QFETCH(QString, mes);
        QFETCH(QString, entidade);
        QFETCH(QStringList, registros);
        QFETCH(QStringList, erros);
        roda({QStringLiteral("FORNECEDOR_SANCAO")}, m_a.mensal(mes, entidade));
        QStringList obtidos;
        // Only errors are collected: a good run also logs a notice for each sanction's PDF, which
        // is counted further down.
        for (const QString &l : AmbienteGerador::logs())
            if (l.startsWith(QLatin1String("ERRO")))
                obtidos << l;
        QCOMPARE(obtidos, erros);
        QCOMPARE(existe(QStringLiteral("FORNECEDOR_SANCAO")), !registros.isEmpty());
        // Without records there is no file to read, and the notices about PDFs are not checked
        // either.
        if (!registros.isEmpty()) {
            QCOMPARE(linhas(QStringLiteral("FORNECEDOR_SANCAO")), registros);
            // Each sanction's PDF is asked for.
            QCOMPARE(AmbienteGerador::log("DESCRICAO").filter(QLatin1String("Indicativo: Crie ou altere Arquivo ")).size(),
                     registros.size());
        }
    }

    // The counterpart of m_a.abre() in initTestCase(). QtTest calls it once, after the cleanup()
    // of the last test, whose statements still need the connection.
    void cleanupTestCase() { m_a.fecha(); }
};

QTEST_MAIN(TstPropostas)
#include "tst_propostas.moc"
