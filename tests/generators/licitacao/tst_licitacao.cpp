// The bidding-process and commission files over the demonstration's
// immediate send of January 22 (licitacao/demo.sql) and small tenders of
// July 5 written here (keys from 7001, deleted after each test). Expected
// rows are typed from the rows' own values.
#include "app/BaseDados.h"
#include "engine/Cadeias.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "generators/RegistroGeradores.h"
#include "generators/licitacao/GeradoresLicitacao.h"
#include "generators/licitacao/Licitacao.h"
#include "AmbienteGerador.h"
#include "LogsGerador.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>

using Montagem = std::function<void()>;
// The check rows carry their fixture as a function in a QTest column, and both addColumn and
// QFETCH pass values through QVariant, which needs the type registered as a metatype.
Q_DECLARE_METATYPE(Montagem)

namespace {

// Runs a statement for its effect on the connection the generators use and drops the result. A
// test that reads rows back calls DM->Conexao.Exec itself, as julgamento() does.
void exec(const QString &sql, const SqlParams &p = {}) { DM->Conexao.Exec(sql, p); }
// A null pointer becomes an invalid QVariant, bound as SQL NULL, so the fixtures can tell a
// missing value from an empty text. The text is read as UTF-8 because the literals carry accents.
QVariant texto(const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

using LogsGerador::logsPorArquivo;

// A tender sent on July 5 (entity 1), by default a price-taking of
// materials, with one item of material 7001 on the demonstration's
// allotment card 1.
struct Licitacao7001 {
    // Must stay above 7000, the bound that cleanup() deletes by.
    int numlic = 7001;
    // With sequential numbering this gives the reported number: "000123/16" comes out as
    // "00000000123/2016", eleven digits and a four-digit year.
    const char *proclic = "000123/16";
    // Used with numbering by modality when especieNro is null. All its digits count: "000077/2016"
    // gives 0000772016, padded to "00000772016", and then the year again.
    const char *numpro = "000077/2016";
    // The text the modality code is derived from when especie is null; this one gives 03.
    const char *licit = "MAT / SERV - TOMADA";
    // When set, it is the modality code itself and wins over the text in licit.
    const char *especie = nullptr;
    const char *especieNro = nullptr;
    // Stored in DISCR7, the text that decides between judgement by item and global judgement.
    const char *julgamento = "MENOR PREÇO";
    // Reported as the judgement date of the proposals. Null is an error for a concorrência and
    // accepted for a dispensation.
    const char *dtenc = "2016-07-01";
    const char *dtreal = nullptr;
};

// Writes the tender row alone, without items, documents or commission, so each test adds just what
// its file reads. Callers override single fields with designated initializers, which must follow
// the order of declaration in the struct.
void insere(const Licitacao7001 &l)
{
    // DTENVIO_QZV is July 5, the date the runs of these tests ask for; a tender with another date
    // would not be in them. DTADJ, June 30, comes back as the adjudication date in the situation
    // file, and EMPRESA 1 matches the entity set by imediato().
    exec(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, LICIT, ESPECIEQZV, ESPECIEQZV_NRO, DISCR, "
                        "DISCR7, DATAE, DTADJ, DTENC, DTREAL, DTENV, DTENVIO_QZV, COMP, REGISTROPRECO, MICROEMPRESA) "
                        "VALUES (:NUMLIC, 1, :PROCLIC, :NUMPRO, :LICIT, :ESPECIE, :NRO, 'AQUISIÇÃO DE TESTE', :JULG, "
                        "'2016-06-01', '2016-06-30', :DTENC, :DTREAL, '2016-06-20', '2016-07-05', 1, 'N', 'N')"),
         {{QStringLiteral("NUMLIC"), l.numlic},
          {QStringLiteral("PROCLIC"), texto(l.proclic)},
          {QStringLiteral("NUMPRO"), texto(l.numpro)},
          {QStringLiteral("LICIT"), texto(l.licit)},
          {QStringLiteral("ESPECIE"), texto(l.especie)},
          {QStringLiteral("NRO"), texto(l.especieNro)},
          {QStringLiteral("JULG"), texto(l.julgamento)},
          {QStringLiteral("DTENC"), texto(l.dtenc)},
          {QStringLiteral("DTREAL"), texto(l.dtreal)}});
}

// Item `item` of tender `numlic`, in item group `lote` (-1 none).
void item(int numlic, int item, int lote, double quantidade = 10, double preco = 2.5)
{
    // ITEM and ITEM_AG get the same number, so the grouped and the plain numbering agree here. A
    // negative group is stored as NULL, while group 0 is stored as 0: the judgement tests use
    // both. The total is worked out from the arguments, by default 10 x 2.5 = 25.
    exec(QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, LOTELIC, CADPRO, FICHA, QUAN1, VAMED1, VATOMED1) "
                        "VALUES (:N, :I, :I, :L, '000101', 1, :Q, :P, :T)"),
         {{QStringLiteral("N"), numlic},
          {QStringLiteral("I"), item},
          {QStringLiteral("L"), lote < 0 ? QVariant() : QVariant(lote)},
          {QStringLiteral("Q"), quantidade},
          {QStringLiteral("P"), preco},
          {QStringLiteral("T"), quantidade * preco}});
}

// A published document of tender `numlic` of model `modelo`.
void documento(int numlic, int numero, int modelo, const char *publicacao = "2016-07-04")
{
    // The publication and the document below share NUMLIC and CODPUBL. Through that pair a
    // publication's date meets the model, which holds the situation: model 2 gives situation 5 in
    // the tests below. Two documents of one tender therefore need different numbers.
    exec(QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, DTPUB, NOMPUBL) VALUES (:N, :C, :D, 'MURAL')"),
         {{QStringLiteral("N"), numlic}, {QStringLiteral("C"), numero}, {QStringLiteral("D"), texto(publicacao)}});
    exec(QStringLiteral("INSERT INTO DOCUMENTOS_RTF (NUMERO, TIPO, CHAVE, NUMLIC, CODPUBL) VALUES (:C, :M, :N, :N, :C)"),
         {{QStringLiteral("N"), numlic}, {QStringLiteral("C"), numero}, {QStringLiteral("M"), modelo}});
}

// Commission 7001 of tender 7001 with act `portaria`.
void comissao(const char *portaria, const char *data = "2016-06-01")
{
    // The keys are fixed, so a test can call this once, and the link below names tender 7001,
    // which the test inserts beforehand with insere().
    exec(QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, PORTARIA, DATA) VALUES (7001, :P, :D)"),
         {{QStringLiteral("P"), texto(portaria)}, {QStringLiteral("D"), texto(data)}});
    exec(QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (7001, 7001)"));
    exec(QStringLiteral("INSERT INTO MEMBROS (CODIGO, CODCOMISS, CARGO, CPF, NOME) "
                        "VALUES (7001, 7001, 'PREGOEIRA', '11144477735', 'MEMBRO DE TESTE')"));
}

QStringList metodosLicitacao()
{
    QStringList nomes;
    for (const QString &m : MetodosLicitacao())
        nomes << m;
    return nomes;
}

} // namespace

// The macro specializes a Qt template and so has to stand at global scope, outside the unnamed
// namespace that holds the struct.
Q_DECLARE_METATYPE(Licitacao7001)

class TstLicitacao : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;
    // Bound to a member of m_a, so it must be declared after it: members are built in order of
    // declaration.
    TGeracao &m_g = m_a.g;

    // The date must be written dd.MM.yyyy, because the month is cut out of it by position.
    TValoresExecucao imediato(const QString &data) const
    {
        TValoresExecucao v = m_a.inicial(QStringLiteral("1"));
        v.TipoPasta = QStringLiteral("CARGA DE ENVIO IMEDIATO");
        v.DTemp = data;
        // Characters 3 and 4 of the date: "22.01.2016" gives "01".
        v.Mes = data.mid(3, 2);
        return v;
    }

    void roda(const QStringList &metodos, const TValoresExecucao &v)
    {
        // Has to come before the path is read from m_a.saida. A fresh folder for each run also
        // means that existe() cannot find a file left by an earlier one.
        m_a.novaSaida();
        TValoresExecucao w = v;
        w.Caminho = m_a.saida->path() + QLatin1Char('/');
        m_a.executa(metodos, w, metodos);
    }
    // The immediate-send chain's procurement files, in chain order.
    void rodaCadeia(const QString &data)
    {
        QStringList nossos;
        const QStringList licitacao = metodosLicitacao();
        // The loop walks the chain and filters by the procurement list, not the other way round,
        // so the files run in the order of the chain, parents before the files that refer to them.
        for (const QString &m : Cadeias::Metodos(Cadeias::EnvioImediato))
            if (licitacao.contains(m))
                nossos << m;
        roda(nossos, imediato(data));
    }
    // Gives one text per record, its fields joined by "|". With `campos` only those fields come,
    // in the order asked for; without it, the whole record.
    QStringList linhas(const QString &arquivo, const QStringList &campos = {}) const
    {
        return m_a.linhas(arquivo + QStringLiteral(".XML"), campos);
    }
    bool existe(const QString &arquivo) const { return QFile::exists(m_a.arquivo(arquivo + QStringLiteral(".XML"))); }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraTodosGeradores();
    }

    // QtTest calls this after every test and every data row, failed ones included, so no row sees
    // the data of another. The condition above 7000 also matches the demonstration's tenders 8501
    // to 8506, which envioDaDemonstracao() expects: that test must stay the first one, since
    // QtTest runs the slots in order of declaration.
    void cleanup()
    {
        m_g.Termina();
        // Dependent rows go before the tenders and commissions they refer to. The last statements
        // put back the settings that tests change: sequential numbering "S" and a single
        // purchasing parameter row with grouping "2".
        for (const char *sql :
             {"DELETE FROM CADPROLIC WHERE NUMLIC > 7000", "DELETE FROM DOCUMENTOS_RTF WHERE NUMLIC > 7000",
              "DELETE FROM PUBLICLIC WHERE NUMLIC > 7000", "DELETE FROM CADPROLIC_DETALHE WHERE NUMLIC > 7000",
              "DELETE FROM MEMBROS WHERE CODIGO > 7000", "DELETE FROM LICITCOMISS WHERE NUMLIC > 7000",
              "DELETE FROM COMISSAO WHERE CODCOMISS > 7000", "DELETE FROM CADLIC WHERE NUMLIC > 7000",
              "DELETE FROM MODELO_RTF WHERE CODIGO > 7000",
              "UPDATE CADCLI SET QZVQX_NUMLIC = 'S'", "DELETE FROM PARAMCOPRAS",
              "INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '2')"})
            exec(QString::fromLatin1(sql));
    }

    // The demonstration's send of January 22: tender 1 (auction-room price
    // registration of fuel, its commission of 2016) and tender 2 (a
    // dispensation, its commission of 2015), every file clean.
    void envioDaDemonstracao()
    {
        rodaCadeia(QStringLiteral("22.01.2016"));
        // Looks at errors alone; warnings of the run are allowed here.
        QCOMPARE(logsPorArquivo().filter(QStringLiteral("|ERRO|")), QStringList());
        QCOMPARE(linhas(QStringLiteral("COMISSAO_PROC_LICIT")),
                 (QStringList{"00000452015/2015|10/11/2015|", "00000122016/2016|04/01/2016|"}));
        // Only the members of the commission of the fiscal year; president
        // and auctioneer 2, secretary 3, member 1.
        QCOMPARE(linhas(QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT")),
                 (QStringList{"00000122016/2016|1|1|2|111.444.777-35", "00000122016/2016|1|2|3|529.982.247-25",
                              "00000122016/2016|1|3|2|418.205.736-80", "00000122016/2016|1|4|1|630.427.958-29"}));
        // Fuel's account 3311101... is object type 1, the maintenance
        // service's 3311108... type 2; the tenders of the proposals'
        // demonstration (8501: a chair of 3311108...; the others' first
        // items of other accounts).
        QCOMPARE(linhas(QStringLiteral("PROCESSO_LICITATORIO")),
                 (QStringList{"00000000001/2016|06||1", "00000000002/2016|08||2", "00000008501/2016|12||2",
                              "00000008502/2016|03||9", "00000008503/2016|12||9", "00000008504/2016|08||9",
                              "00000008505/2016|01||9", "00000008506/2016|01||9"}));
        QCOMPARE(linhas(QStringLiteral("PROCESSO_LICITATORIO_DOTACAO")),
                 (QStringList{"00000000001/2016|06|02.001.04.123.0002.02003.3.3.90.30.01.0.1.00.100000",
                              "00000000002/2016|08|02.001.04.123.0002.02003.3.3.90.30.01.0.1.00.100000"}));
        // The homologation of tender 1 (situation 5) with its adjudication
        // and judgement dates; tender 2 has only its opening.
        QCOMPARE(linhas(QStringLiteral("PROCESSO_LICITATORIO_SITUACAO")),
                 QStringList{"00000000001/2016|06|5|22/01/2016|21/01/2016|22/01/2016"});
        // Tender 1: 8000 x 3.85 + 5000 x 3.40, judged by item, opinion of a
        // lawyer, session of January 20. Tender 2, a dispensation: no
        // judgement type, proposal date nor price registration, the reason.
        QCOMPARE(linhas(QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),
                        {"PLIC_Numero", "MLIC_Codigo", "PLIC_Data", "PLIC_Situacao", "PLIC_Tipo",
                         "PLIC_DataLimEntrProposta", "PLIC_RegistroPreco", "PLIC_NomeRespJuridico", "PLIC_NumOAB",
                         "PLIC_ValorEstimado", "PLIC_ValorCustoCopia", "PLIC_Motivo", "CMPLIC_NumPortaria",
                         "PLIC_LoteItem", "PLIC_DataAberturaSessaoPublica"}),
                 (QStringList{"00000000001/2016|06|04/01/2016|1|1|19/01/2016|S|RAFAEL MONTEIRO GUIMARÃES|0000004521|"
                              "47800.00|0.00||00000122016/2016|2|20/01/2016",
                              "00000000002/2016|08|15/01/2016|1||||||5400.00|0.00|CONTRATAÇÃO DE MANUTENÇÃO DE "
                              "IMPRESSORAS DA SECRETARIA DE ADMINISTRAÇÃO|00000452015/2015|2|15/01/2016",
                              // The proposals' tenders in states 0 to 4 (8505 and 8506 are cancelled):
                              // 8501 by item, 30 x 150 + 10 x 20 + 100 x 25 + 12 x 1000; 8502 globally
                              // by item group, its items' totals 4800 + 400 + 740; 8504 a dispensation.
                              "00000008501/2016|12|11/01/2016|1|1|18/01/2016|N|||19200.00|0.00||00000122016/2016|2|"
                              "20/01/2016",
                              "00000008502/2016|03|11/01/2016|1|1|18/01/2016|N|||5940.00|0.00||00000122016/2016|1|"
                              "18/01/2016",
                              "00000008503/2016|12|11/01/2016|1|1|18/01/2016|N|||9000.00|0.00||00000122016/2016|2|"
                              "18/01/2016",
                              "00000008504/2016|08|11/01/2016|1||||||3000.00|0.00|GÊNEROS DA AGRICULTURA FAMILIAR POR "
                              "CHAMADA PÚBLICA|00000122016/2016|2|18/01/2016"}));
        // January comes before May, the first month for which limites() expects this file.
        QVERIFY(!existe(QStringLiteral("PROCESSO_LICITATORIO_LIMITES")));
    }

    // The tender number and the modality code, with the client's numbering
    // sequential ("S") or by modality ("M").
    void numeroEModalidade_data()
    {
        // The expected text is number and modality joined by "|", so each row checks the two
        // derivations together.
        QTest::addColumn<Licitacao7001>("licitacao");
        QTest::addColumn<QString>("numeracao");
        QTest::addColumn<QString>("registro");
        QTest::newRow("processo") << Licitacao7001{} << "S" << "00000000123/2016|03";
        QTest::newRow("por modalidade") << Licitacao7001{.especieNro = "45"} << "M" << "00000000045/2016|03";
        // Without a number by modality the process number steps in, with its slash dropped and its
        // year digits kept.
        QTest::newRow("por modalidade sem número") << Licitacao7001{} << "M" << "00000772016/2016|03";
        // The text still says TOMADA, which alone would give 03, so 10 can come only from the
        // especie column.
        QTest::newRow("modalidade do tribunal") << Licitacao7001{.especie = "10"} << "S" << "00000000123/2016|10";
        QTest::newRow("pregão eletrônico") << Licitacao7001{.licit = "PREGÃO ELETRÔNICO"} << "S"
                                           << "00000000123/2016|13";
        // The words before the modality count too: a concorrência for works is 06, while "MAT /
        // SERV - CONCORRENCIA" is 05 in verificacoes_data().
        QTest::newRow("obra concorrência") << Licitacao7001{.licit = "OBRA CONCORRENCIA"} << "S"
                                           << "00000000123/2016|06";
        QTest::newRow("leilão") << Licitacao7001{.licit = "LEILÃO"} << "S" << "00000000123/2016|07";
        // A text that matches no known modality falls back to 08, the code a dispensation has.
        QTest::newRow("texto desconhecido") << Licitacao7001{.licit = "CONCURSO"} << "S" << "00000000123/2016|08";
    }
    void numeroEModalidade()
    {
        QFETCH(Licitacao7001, licitacao);
        QFETCH(QString, numeracao);
        QFETCH(QString, registro);
        insere(licitacao);
        // Changes every client row, having no condition; cleanup() sets them back to "S".
        exec(QStringLiteral("UPDATE CADCLI SET QZVQX_NUMLIC = :N"), {{QStringLiteral("N"), numeracao}});
        roda({QStringLiteral("PROCESSO_LICITATORIO")}, imediato(QStringLiteral("05.07.2016")));
        QCOMPARE(linhas(QStringLiteral("PROCESSO_LICITATORIO"), {"PLIC_Numero", "MLIC_Codigo"}), QStringList{registro});
    }

    // The item judgement of one tender: the purchasing parameter, the
    // tender's judgement text and its items' groups.
    void julgamento_data()
    {
        QTest::addColumn<QString>("parametro"); // "-" no parameter row, "null" a null column
        QTest::addColumn<QString>("julgamento");
        QTest::addColumn<QList<int>>("lotes"); // item groups, -1 none
        QTest::addColumn<bool>("agrupado");
        QTest::addColumn<QString>("rotulo");
        // A null parameter groups just as "1" does; the next row shows the same label for it.
        QTest::newRow("parâmetro nulo, por item") << "null" << "Menor Preco" << QList<int>{-1} << true
                                                  << " - Agrupamento por Itens (NÃO Global)";
        QTest::newRow("parâmetro 1") << "1" << "Menor Preco" << QList<int>{0} << true
                                     << " - Agrupamento por Itens (NÃO Global)";
        // One item without a group is enough to make a global judgement not count as by item
        // group.
        QTest::newRow("global, item sem lote") << "2" << "Menor Preco Global" << QList<int>{1, -1} << false
                                               << " - Global (NÃO é por Lote)";
        QTest::newRow("global por lote") << "2" << "Maior Desconto Global" << QList<int>{1, 2} << true
                                         << " - Global (por Lote)";
        // Blanks around the text do not matter, and "Menor Acrescimo Global" counts as global like
        // the price and discount texts.
        QTest::newRow("global com brancos") << "2" << " Menor Acrescimo Global " << QList<int>{1} << true
                                            << " - Global (por Lote)";
        // The comparison with the global texts respects case: in capitals the same words are
        // judged by item.
        QTest::newRow("global em maiúsculas") << "2" << "MENOR PRECO GLOBAL" << QList<int>{1} << false << " - Por Item";
        QTest::newRow("por item") << "2" << "Menor Preco" << QList<int>{0} << false << " - Por Item";
        // A missing parameter row behaves as "2": this tender goes by item, and the global one in
        // the next row goes by item group.
        QTest::newRow("sem parâmetro") << "-" << "Menor Preco" << QList<int>{0} << false << " - Por Item";
        QTest::newRow("sem parâmetro, global") << "-" << "Menor Preco Global" << QList<int>{1} << true
                                               << " - Global (por Lote)";
    }
    void julgamento()
    {
        QFETCH(QString, parametro);
        QFETCH(QString, julgamento);
        QFETCH(QList<int>, lotes);
        QFETCH(bool, agrupado);
        QFETCH(QString, rotulo);
        // The row is removed in every case, so that "-" leaves the table empty and the other
        // values end up as its only row.
        exec(QStringLiteral("DELETE FROM PARAMCOPRAS"));
        if (parametro != QLatin1String("-"))
            exec(QStringLiteral("INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, :A)"),
                 {{QStringLiteral("A"), parametro == QLatin1String("null") ? QVariant() : QVariant(parametro)}});
        // The struct keeps just a pointer, so the bytes get a named owner that outlives the
        // insert.
        const QByteArray j = julgamento.toUtf8();
        insere(Licitacao7001{.julgamento = j.constData()});
        for (int i = 0; i < lotes.size(); ++i)
            item(7001, i + 1, lotes.at(i));
        // A second tender of the same date, judged otherwise, does not
        // change the judgement of the first.
        insere(Licitacao7001{.numlic = 7002, .proclic = "000124/16", .julgamento = "Menor Preco Global"});
        item(7002, 1, -1);
        // Called directly, without a run. The result comes back in two ways, the returned struct
        // and m_g.LicitacaoTIPO, and the checks below hold both to the same label.
        const Licitacao::Julgamento r = Licitacao::FazAgrupamentoItens(m_g, QStringLiteral("7001"));
        QCOMPARE(r.agrupado, agrupado);
        QCOMPARE(r.rotulo, rotulo);
        QCOMPARE(m_g.LicitacaoTIPO, rotulo);
        // numeroItem and valorEstimado are pieces of SQL, so the test looks for the column names
        // in them. The search respects case: "ITEM_AG" in capitals, "vatomed1" in small letters.
        QCOMPARE(r.numeroItem.contains(QLatin1String("ITEM_AG")), agrupado);
        QCOMPARE(r.valorEstimado.contains(QLatin1String("vatomed1")), agrupado);
        // The judgement the item-level queries join gives each tender the
        // same answer.
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT A.NUMLIC, J.AGRUPADO FROM CADLIC A") +
                                           Licitacao::JuncaoJulgamento(QStringLiteral("A.NUMLIC")) +
                                           QStringLiteral(" ORDER BY A.NUMLIC"),
                                       {{QStringLiteral("DTENVIO"), QDate(2016, 7, 5)}});
        // The select has no condition of its own, so 7001 coming first means that the join itself
        // keeps out the tenders of other dates, such as 1 and 2.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 7001);
        QCOMPARE(q.value(1).toInt() == 1, agrupado);
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toInt(), 0); // 7002: global with an item outside every group
    }

    // The checks of the tender files on a tender of July 5.
    void verificacoes_data()
    {
        // The fixture is a function, not inserts made here: QtTest calls this once before all the
        // rows, and the cleanup after the first row would delete the data of the rest.
        QTest::addColumn<Montagem>("montagem");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QStringList>("registros");
        QTest::addColumn<QStringList>("esperados");
        const QString publicacoes = QStringLiteral(
            "Entre no Módulo Compras > Menu Licitação > Abrir licitação > Botão Fases > Publicações > Verifique as "
            "datas das publicações. Licitação: 00000000123/2016");
        // The three dates expected are the publication's (July 4), the adjudication's (June 30,
        // from DTADJ) and the judgement's (July 1, from DTENC).
        QTest::newRow("situação 5 de uma tomada") << Montagem([] {
            insere(Licitacao7001{});
            documento(7001, 1, 2);
        }) << "PROCESSO_LICITATORIO_SITUACAO"
                                                   << QStringList{"00000000123/2016|03|5|04/07/2016|30/06/2016|01/07/2016"}
                                                   << QStringList();
        // The latest publication gives both situation and date.
        QTest::newRow("duas publicações") << Montagem([] {
            insere(Licitacao7001{});
            documento(7001, 1, 2, "2016-07-01");
            // A model of its own with situation 9, which reports no adjudication date: that field
            // is empty in the expected record.
            exec(QStringLiteral("INSERT INTO MODELO_RTF (CODIGO, TITULO, SITUACAOQZV) VALUES (7001, 'ANULAÇÃO', '9')"));
            documento(7001, 2, 7001, "2016-07-04");
        }) << "PROCESSO_LICITATORIO_SITUACAO"
                                          << QStringList{"00000000123/2016|03|9|04/07/2016||01/07/2016"}
                                          << QStringList();
        QTest::newRow("concorrência sem julgamento") << Montagem([] {
            insere(Licitacao7001{.licit = "MAT / SERV - CONCORRENCIA", .dtenc = nullptr});
            documento(7001, 1, 2);
        }) << "PROCESSO_LICITATORIO_SITUACAO"
                                                     << QStringList{"00000000123/2016|05|5|04/07/2016|30/06/2016|00/00/0000"}
                                                     << QStringList{"ERRO|Data do Julgamento da Proposta não pode ser "
                                                                    "vazio|Entre no Módulo Compras > Menu Licitações "
                                                                    "> Fases da Licitações e altere a licitação: "
                                                                    "000123"};
        QTest::newRow("dispensa sem julgamento") << Montagem([] {
            insere(Licitacao7001{.licit = "DISPENSA", .dtenc = nullptr});
            documento(7001, 1, 2);
        }) << "PROCESSO_LICITATORIO_SITUACAO"
                                                 << QStringList{"00000000123/2016|08|5|04/07/2016|30/06/2016|"}
                                                 << QStringList();
        // The item points to budget entry 99, which yields no complete allotment, so the check
        // reports the tender instead of writing a partial code.
        QTest::newRow("dotação incompleta") << Montagem([] {
            insere(Licitacao7001{});
            exec(QStringLiteral("INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM, CADPRO, NUMORC, ITEMORC) "
                                "VALUES (7001, 1, '000101', '000001', 99)"));
        }) << "PROCESSO_LICITATORIO_DOTACAO"
                                            << QStringList()
                                            << QStringList{
                                                   "ERRO|Dotação do processo licitatório precisa ser preenchido por "
                                                   "completo.|Licitação: '00000000123/2016' - Modalidade: '03'. "
                                                   "Verifique a Ficha (Compras > Processo de Compra > Classif. Fichas) "
                                                   "em que o item da licitação esta vinculado e analise as dotações "
                                                   "que é composta por ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                                                   "PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                                                   "FONINDUSO, FONGRUPO, FONCODIGO e FONRO"};
        // The same incomplete allotment as in the row before, but an auction is left out of this
        // file: neither an error nor a file.
        QTest::newRow("dotação de leilão") << Montagem([] {
            insere(Licitacao7001{.licit = "LEILÃO"});
            exec(QStringLiteral("INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM, CADPRO, NUMORC, ITEMORC) "
                                "VALUES (7001, 1, '000101', '000001', 99)"));
        }) << "PROCESSO_LICITATORIO_DOTACAO"
                                           << QStringList() << QStringList();
        // Model 2 puts the tender in situation 5, while the opening file takes just 1 and 2. The
        // situation then counts as empty, which is why the first message calls it not informed and
        // the second shows "" as the current one.
        QTest::newRow("abertura com situação 5") << Montagem([] {
            insere(Licitacao7001{});
            documento(7001, 1, 2);
            item(7001, 1, 0, 4, 2.5);
            item(7001, 2, 0, 3, 1.0005);
        }) << "PROC_LICIT_ABERTURA_RETIFIC"
                                                 << QStringList()
                                                 << QStringList{"ERRO|Situação da Licitação Nº.: \"00000000123/2016\" "
                                                                "não Informado e é necessário.|Complete informação em "
                                                                "Lcto Manual > Documentos > Parametrização",
                                                                "ERRO|Tipo de Situação inválida para este XML. (Valido "
                                                                "somente Situações: 1-Abertura e 2-Retificação) "
                                                                "Situação Atual: \"\"|" +
                                                                publicacoes};
    }
    void verificacoes()
    {
        QFETCH(Montagem, montagem);
        QFETCH(QString, metodo);
        QFETCH(QStringList, registros);
        QFETCH(QStringList, esperados);
        montagem();
        roda({metodo}, imediato(QStringLiteral("05.07.2016")));
        // Parent files are not written here: their warnings are the
        // demonstration run's to show.
        QStringList semPais;
        for (const QString &l : AmbienteGerador::logs())
            if (!l.contains(QLatin1String("XML Pai")) && !l.contains(QLatin1String("necessário para validar")))
                semPais << l;
        QCOMPARE(semPais, esperados);
        // Any expected log entry here means that no file is written, so a row that gives both
        // records and messages has its records left uncompared.
        QCOMPARE(existe(metodo), esperados.isEmpty() && !registros.isEmpty());
        if (!registros.isEmpty() && esperados.isEmpty())
            QCOMPARE(linhas(metodo), registros);
    }

    // An act without digits is the commission's error; the chain goes on.
    void portariaSemAlgarismos()
    {
        insere(Licitacao7001{});
        comissao("Portaria S/N");
        roda({QStringLiteral("COMISSAO_PROC_LICIT"), QStringLiteral("PROCESSO_LICITATORIO")},
             imediato(QStringLiteral("05.07.2016")));
        // The list is compared whole, so it also shows that the second file, which ran after the
        // failure, logged nothing.
        QCOMPARE(logsPorArquivo(),
                 QStringList{"COMISSAO_PROC_LICIT.XML|ERRO|Número da Portaria da Comissão sem algarismos (Portaria: "
                             "\"Portaria S/N\")|Informe o número da Portaria no cadastro de Comissões do Módulo Compras"});
        QVERIFY(!existe(QStringLiteral("COMISSAO_PROC_LICIT")));
        // The tender has no items, hence no account to classify, and its object type is 9.
        QCOMPARE(linhas(QStringLiteral("PROCESSO_LICITATORIO")), QStringList{"00000000123/2016|03||9"});
    }

    // The limits from May on, of the run's entity.
    void limites_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QStringList>("registros");
        QTest::newRow("abril") << "04 - ABRIL" << "1" << QStringList();
        // The fields after the act come in threes, and the last of each is one cent above the one
        // before: 1500000.00 and 1500000.01, 650000.00 and 650000.01.
        QTest::newRow("maio") << "05 - MAIO" << "1"
                              << QStringList{"01655/2015|150000.00|1500000.00|1500000.01|80000.00|650000.00|650000.01"};
        QTest::newRow("maio da câmara") << "05 - MAIO" << "2"
                                        << QStringList{"01250/2010|150000.00|1500000.00|1500000.01|80000.00|650000.00|"
                                                       "650000.01"};
    }
    void limites()
    {
        QFETCH(QString, mes);
        QFETCH(QString, entidade);
        QFETCH(QStringList, registros);
        const QString metodo = QStringLiteral("PROCESSO_LICITATORIO_LIMITES");
        roda({metodo}, m_a.mensal(mes, entidade));
        QCOMPARE(AmbienteGerador::logs(), QStringList());
        bool listado = false;
        // Before May the file must be missing from the run's own list as well, not just from the
        // disk. The prefix match allows for an extension after the method name.
        for (const TLinhaArquivo &l : m_g.Linhas())
            listado = listado || l.Arquivo.startsWith(metodo);
        QCOMPARE(listado, !registros.isEmpty());
        if (!registros.isEmpty())
            QCOMPARE(linhas(metodo), registros);
    }
};

// Starts a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstLicitacao)
#include "tst_licitacao.moc"
