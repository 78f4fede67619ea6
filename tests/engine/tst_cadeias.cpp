// The nine load-type chains, their file lists, and the generators of the
// files the program does not produce.
#include "engine/Cadeias.h"
#include "platform/ClientDataSet.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "platform/MessageService.h"
#include "generators/RegistroGeradores.h"
#include "TestDb.h"
#include "engine/uDadosZelbo2016.h"

#include <QDir>
#include <QSet>
#include <QtTest>

namespace {

int contaMarca(const QStringList &itens, const QString &marca)
{
    int n = 0;
    for (const QString &i : itens)
        if (i.endsWith(marca))
            ++n;
    return n;
}

} // namespace

class TstCadeias : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        RegistraTodosGeradores();
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    void cadeias_data()
    {
        QTest::addColumn<int>("carga");
        QTest::addColumn<int>("chamadas");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<int>("itens");
        QTest::addColumn<int>("vetados");
        QTest::addColumn<int>("folha");
        QTest::addColumn<int>("novos");
        QTest::newRow("planejamento") << 0 << 34 << "AGENCIA" << "JUSTIFICATIVA_NAO_ENVIO_DOC" << 34 << 1 << 0 << 0;
        QTest::newRow("inicial") << 1 << 27 << "ALMOXARIFADO" << "JUSTIFICATIVA_NAO_ENVIO_DOC" << 28 << 1 << 0 << 3;
        QTest::newRow("mensal") << 2 << 207 << "ADIANTAMENTO" << "JUSTIFICATIVA_NAO_ENVIO_DOC" << 207 << 19 << 19 << 4;
        QTest::newRow("julgamento") << 3 << 1 << "DECRETO_LEGISLATIVO" << "DECRETO_LEGISLATIVO" << 1 << 0 << 0 << 0;
        for (int c = 4; c <= 7; ++c)
            QTest::addRow("especial %d", c) << c << 1 << "DOCUMENTO_DIVERSO" << "DOCUMENTO_DIVERSO" << 1 << 0 << 0 << 0;
        QTest::newRow("envio imediato") << 8 << 56 << "CADASTRO_GERAL" << "JUSTIFICATIVA_NAO_ENVIO_DOC" << 56 << 2 << 34
                                        << 0;
    }
    void cadeias()
    {
        QFETCH(int, carga);
        QFETCH(int, chamadas);
        QFETCH(QString, primeiro);
        QFETCH(QString, ultimo);
        QFETCH(int, itens);
        QFETCH(int, vetados);
        QFETCH(int, folha);
        QFETCH(int, novos);
        const QStringList metodos = Cadeias::MetodosCompletos(carga);
        QCOMPARE(metodos.size(), chamadas);
        QCOMPARE(metodos.first(), primeiro);
        QCOMPARE(metodos.last(), ultimo);
        QCOMPARE(QSet<QString>(metodos.begin(), metodos.end()).size(), chamadas); // one call per file
        const QStringList lista = Cadeias::ItensCompletos(carga);
        QCOMPARE(lista.size(), itens);
        QCOMPARE(contaMarca(lista, QStringLiteral(" (Vetado)")), vetados);
        QCOMPARE(contaMarca(lista, QStringLiteral(" (Folha Pagto.)")), folha);
        QCOMPARE(contaMarca(lista, QStringLiteral(" (Novo 2015)")), novos);
        // Every method makes the file of one item, and every item but the
        // initial load's legislative decree is made by the chain.
        QSet<QString> daLista;
        for (const QString &i : lista)
            daLista.insert(Cadeias::MetodoDoItem(i));
        for (const QString &m : metodos)
            QVERIFY2(daLista.contains(m), qPrintable(m));
        daLista.subtract(QSet<QString>(metodos.begin(), metodos.end()));
        QCOMPARE(daLista, carga == Cadeias::CargaInicial ? QSet<QString>({QStringLiteral("DECRETO_LEGISLATIVO")})
                                                         : QSet<QString>());
    }

    // A child file is checked against its parent in the load-type folder, so
    // each parent comes first.
    void paisAntesDosFilhos_data()
    {
        QTest::addColumn<int>("carga");
        QTest::addColumn<QString>("pai");
        QTest::addColumn<QStringList>("filhos");
        const QStringList registro = {"CADASTRO_GERAL_SOCIO", "PARTICIPANTE_PROC_LICIT", "CONVIDADO_PROC_LICIT",
                                      "SUBCONTRATACAO_PROC_LICIT"};
        QTest::newRow("cadastro geral / envio") << 8 << "CADASTRO_GERAL" << registro;
        QTest::newRow("cadastro geral / mensal")
            << 2 << "CADASTRO_GERAL" << QStringList({"CADASTRO_GERAL_SOCIO", "FORNECEDOR_SANCAO"});
        QTest::newRow("comissão") << 8 << "COMISSAO_PROC_LICIT"
                                  << QStringList({"MEMBRO_COMISSAO_PROC_LICIT", "PROC_LICIT_ABERTURA_RETIFIC"});
        QTest::newRow("licitação")
            << 8 << "PROCESSO_LICITATORIO"
            << QStringList({"PROCESSO_LICITATORIO_DOTACAO", "PROCESSO_LICITATORIO_SITUACAO",
                            "PROC_LICIT_ABERTURA_RETIFIC", "PARTICIPANTE_PROC_LICIT", "CONVIDADO_PROC_LICIT"});
        QTest::newRow("situação") << 8 << "PROCESSO_LICITATORIO_SITUACAO"
                                  << QStringList({"PROCESSO_LICITATORIO_DOCUMENTO"});
        QTest::newRow("abertura") << 8 << "PROC_LICIT_ABERTURA_RETIFIC"
                                  << QStringList({"PROCESSO_LICITATORIO_DOCUMENTO", "PROC_LICIT_LOTE", "ITEM_PROC_LICIT"});
        QTest::newRow("lote") << 8 << "PROC_LICIT_LOTE"
                              << QStringList({"ITEM_PROC_LICIT", "CANCELAMENTO_PROC_LICIT_LOTE",
                                              "PARTICIPACAO_PROC_LICIT_LOTE"});
        QTest::newRow("item") << 8 << "ITEM_PROC_LICIT"
                              << QStringList({"CANCELAMENTO_ITEM_PROC_LICIT", "PARTICIPACAO_PROC_LICIT_ITEM"});
        QTest::newRow("participante")
            << 8 << "PARTICIPANTE_PROC_LICIT"
            << QStringList({"PARTICIPANTE_PROC_LICIT_CERTID", "PARTICIPACAO_PROC_LICIT_ITEM",
                            "PARTICIPACAO_PROC_LICIT_LOTE"});
        QTest::newRow("renúncia") << 0 << "LDO_AMF_RENUNCIA_REC_AUMEN_DES" << QStringList({"LDO_AMF_COMPENSACAO"});
        QTest::newRow("movimento contábil")
            << 2 << "MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO" << QStringList({"TRANSFERENCIA_FINANCEIRA_RLZD"});
    }
    void paisAntesDosFilhos()
    {
        QFETCH(int, carga);
        QFETCH(QString, pai);
        QFETCH(QStringList, filhos);
        const QStringList m = Cadeias::MetodosCompletos(carga);
        QVERIFY(m.contains(pai));
        for (const QString &f : filhos) {
            QVERIFY2(m.contains(f), qPrintable(f));
            QVERIFY2(m.indexOf(pai) < m.indexOf(f), qPrintable(pai + QStringLiteral(" > ") + f));
        }
    }

    // The file lists agree with the layout registry on which load types
    // offer each layout file and where it is vetoed.
    void listasConferemComOsLayouts()
    {
        QSet<QString> vistos;
        for (const TLayoutArquivo &a : TDMZelbo2016::Layouts()) {
            if (a.cargas.isEmpty())
                continue;
            const QString nome = a.arquivo.isEmpty() ? a.geradores.value(0) : a.nomeItem();
            for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga) {
                QString item;
                for (const QString &i : Cadeias::ItensCompletos(carga))
                    if (Cadeias::NomeDoItem(i).compare(nome, Qt::CaseInsensitive) == 0)
                        item = i;
                QVERIFY2(item.isEmpty() != a.cargas.contains(carga),
                         qPrintable(QStringLiteral("%1 na carga %2").arg(nome).arg(carga)));
                if (!item.isEmpty())
                    QCOMPARE(item.endsWith(QStringLiteral(" (Vetado)")), a.cargasVetadas.contains(carga));
            }
            vistos.insert(nome.toUpper());
        }
        QVERIFY(vistos.size() > 150);
    }

    // "Antiga Receita" swaps the revenue forecast generator; the item and
    // its file stay.
    void receitaAntiga()
    {
        for (int carga : {0, 2}) {
            const QStringList nova = Cadeias::MetodosCompletos(carga, true);
            const QStringList antiga = Cadeias::MetodosCompletos(carga, false);
            const int i = int(nova.indexOf(QStringLiteral("PREVISAO_RECEITA_NOVO")));
            QVERIFY(i >= 0);
            QCOMPARE(antiga.at(i), QStringLiteral("PREVISAO_RECEITA"));
            QVERIFY(!antiga.contains(QStringLiteral("PREVISAO_RECEITA_NOVO")));
            QVERIFY(Cadeias::ItensCompletos(carga).contains(QStringLiteral("PREVISAO_RECEITA")));
        }
        QCOMPARE(Cadeias::MetodoDoItem(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX")),
                 QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO"));
    }

    // The generators not in the build yet are left out of the runs and the
    // lists; their names are printed so the gap stays visible.
    void geradoresAusentes()
    {
        const QStringList ausentes = Cadeias::MetodosAusentes();
        qInfo().noquote() << ausentes.size() << "generators still missing:" << ausentes.join(QStringLiteral(", "));
        for (const QString &m : ausentes)
            QVERIFY(!ExisteGerador(m));
        for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga) {
            for (const QString &m : Cadeias::Metodos(carga))
                QVERIFY(ExisteGerador(m) && !ausentes.contains(m));
            for (const QString &i : Cadeias::Itens(carga))
                QVERIFY(!ausentes.contains(Cadeias::MetodoDoItem(i)));
        }
        // The files the program never produces are all answered.
        QCOMPARE(TDMZelbo2016::MetodosSemArquivo().size(), 73);
        QSet<QString> emCadeias;
        for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga)
            for (const QString &m : Cadeias::MetodosCompletos(carga))
                emCadeias.insert(m);
        for (const QString &m : TDMZelbo2016::MetodosSemArquivo()) {
            QVERIFY2(emCadeias.contains(m), qPrintable(m));
            QVERIFY(ExisteGerador(m));
        }
    }

    // A file the registry gives to a family of this build has its
    // generator, whatever chain calls it; a family the registry names is a
    // family of the build.
    void arquivosDasFamiliasTemGerador()
    {
        const QStringList familias = FamiliasDoPrograma();
        for (const TLayoutArquivo &a : TDMZelbo2016::Layouts()) {
            if (a.familia.isEmpty())
                continue;
            QVERIFY2(familias.contains(a.familia), qPrintable(a.dataset + QStringLiteral(": ") + a.familia));
            QVERIFY2(a.situacao == TLayoutArquivo::Situacao::Arquivo, qPrintable(a.dataset));
            for (const QString &m : a.geradores)
                QVERIFY2(ExisteGerador(m), qPrintable(m));
        }
    }

    // Generators of files the program does not make: no file, no list row,
    // no log row, one step of the progress; the payroll files of another
    // program are brought to the year; the effective-contract file is
    // written empty only when files without rows are asked for.
    void semArquivo_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<bool>("arquivoAntigo"); // a payroll file of another program in the folder
        QTest::addColumn<bool>("semRegistros");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<int>("linhasDaLista");
        QTest::newRow("TITULO") << "TITULO" << false << true << QStringList() << 0;
        QTest::newRow("OBRA (vetado, com leiaute)") << "OBRA" << false << true << QStringList() << 0;
        QTest::newRow("payroll file rewritten") << "CONTRATO_PESSOAL_TEMPORARIO" << true << false
                                                << QStringList({"CONTRATO_PESSOAL_TEMPORARIO.XML"}) << 0;
        QTest::newRow("payroll file missing") << "CARGO_FUNCAO_PESSOAL_DIARIA" << false << true << QStringList() << 0;
        QTest::newRow("effective contracts, no empty files")
            << "PESSOAL_CONTRATO_EFETIVADO" << false << false << QStringList() << 1;
        QTest::newRow("effective contracts, empty files")
            << "PESSOAL_CONTRATO_EFETIVADO" << false << true << QStringList({"PESSOAL_CONTRATO_EFETIVADO.XML"}) << 1;
    }
    void semArquivo()
    {
        QFETCH(QString, metodo);
        QFETCH(bool, arquivoAntigo);
        QFETCH(bool, semRegistros);
        QFETCH(QStringList, arquivos);
        QFETCH(int, linhasDaLista);

        TestProgramDir prog;
        auto dm = prog.makeModule();
        DM->Conexao.Open();
        TDMZelbo2016 dmz;
        QTemporaryDir saida;
        const QString pasta = saida.path() + QStringLiteral("/CARGA MENSAL (03 - MARÇO)/");
        QVERIFY(QDir().mkpath(pasta));
        const QString campo = metodo == QLatin1String("CONTRATO_PESSOAL_TEMPORARIO") ? QStringLiteral("CONTP_NomeArqPDF")
                                                                                    : QStringLiteral("CFPESSD_NomeArqPDF");
        if (arquivoAntigo) {
            ClientDataSet ds;
            ds.AddField(QStringLiteral("CONTP_Numero"), FieldType::String, 16);
            ds.AddField(campo, FieldType::String, 30);
            ds.CreateDataSet();
            ds.AppendRecord({QStringLiteral("00000000001/2015"), QStringLiteral("CONTP_2015_2015_01.PDF")});
            ds.AppendRecord({QStringLiteral("00000000002/2015"), QVariant()});
            ds.SaveToFile(pasta + metodo + QStringLiteral(".XML"));
        }

        TGeracao g;
        TValoresExecucao v;
        v.Ano = QStringLiteral("2016");
        v.Mes = QStringLiteral("03");
        v.TipoPasta = QStringLiteral("CARGA MENSAL");
        v.MesItem = QStringLiteral("03 - MARÇO");
        v.Caminho = saida.path() + QLatin1Char('/');
        v.Entidade = QStringLiteral("1");
        v.GerarSemRegistros = semRegistros;
        // Every item of the monthly list ticked (the blocked ones cannot be).
        QVERIFY(g.Inicia(v, TSelecaoArquivos::Todos(Cadeias::ItensCompletos(Cadeias::CargaMensal))));
        g.DefineTotalArquivos(2);
        ExecutaGerador(metodo, g);

        QStringList escritos = QDir(pasta).entryList(QDir::Files, QDir::Name);
        QCOMPARE(escritos, arquivos);
        QCOMPARE(int(g.Linhas().size()), linhasDaLista);
        QCOMPARE(DM->CdsLog.StoredRowCount(), 0);
        QCOMPARE(g.ProgressoTotalPosicao(), 1);
        if (arquivoAntigo) {
            ClientDataSet ds;
            ds.LoadFromFile(pasta + metodo + QStringLiteral(".XML"));
            ds.First();
            QCOMPARE(ds.FieldByName(campo).AsString(), QStringLiteral("CONTP_2016_2016_01.PDF"));
            QCOMPARE(ds.FieldByName(QStringLiteral("CONTP_Numero")).AsString(), QStringLiteral("00000000001/2015"));
            ds.Next();
            QVERIFY(ds.FieldByName(campo).IsNull());
        }
        if (metodo == QLatin1String("PESSOAL_CONTRATO_EFETIVADO")) {
            QCOMPARE(g.Linhas().front().Registros, QStringLiteral("0"));
            QCOMPARE(g.Linhas().front().Imagem, 2);
            if (semRegistros) {
                ClientDataSet ds;
                ds.LoadFromFile(pasta + QStringLiteral("PESSOAL_CONTRATO_EFETIVADO.XML"));
                QStringList nomes;
                for (const FieldDef &f : ds.FieldDefs())
                    nomes << f.name + QLatin1Char(':') + QString::number(f.size);
                QCOMPARE(nomes, QStringList({"PESS_Matricula:10", "CONTP_Numero:16", "CONTP_NumAditivo:16",
                                             "CONTE_DataEfetivacao:10", "CONTE_NumProtocoloQZV:16",
                                             "CONTE_RegimePrevidencia:0", "CONTE_NomeArqPDF:22"}));
                QCOMPARE(ds.RecordCount(), 0);
            }
        }
        g.Termina();
    }
};

QTEST_GUILESS_MAIN(TstCadeias)
#include "tst_cadeias.moc"
