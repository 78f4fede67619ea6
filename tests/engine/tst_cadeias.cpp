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

// The generator methods that write a layout file, by file name without
// ".XML" (upper-case).
QStringList metodosDoArquivo(const QString &arquivo)
{
    const TLayoutArquivo *a = TDMZelbo2016::AchaLayoutPorArquivo(arquivo);
    QStringList out;
    if (a)
        for (const QString &m : a->geradores)
            out << m.toUpper();
    return out;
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

    // The rules every chain keeps: each method is called once; the file list
    // offers exactly the files of the chain's methods, each item once, plus
    // the items the table says the list offers without a call (only the
    // legislative decree of the initial load); every offered layout file is
    // in the chain of the load type that offers it; a blocked mark blocks.
    void regrasDasCadeias()
    {
        for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga) {
            const QString nomeCarga = Cadeias::NomesCargas().value(carga);
            const QStringList metodos = Cadeias::MetodosCompletos(carga);
            QVERIFY2(!metodos.isEmpty(), qPrintable(nomeCarga));
            QCOMPARE(QSet<QString>(metodos.begin(), metodos.end()).size(), metodos.size());

            const QStringList lista = Cadeias::ItensCompletos(carga);
            QSet<QString> daLista;
            for (const QString &i : lista) {
                QVERIFY2(!daLista.contains(Cadeias::MetodoDoItem(i)), qPrintable(i));
                daLista.insert(Cadeias::MetodoDoItem(i));
                const QString marca = i.mid(Cadeias::NomeDoItem(i).size());
                QCOMPARE(Cadeias::ItemBloqueado(i),
                         marca == QLatin1String(" (Vetado)") || marca == QLatin1String(" (Folha Pagto.)"));
            }
            for (const QString &m : metodos)
                QVERIFY2(daLista.contains(m), qPrintable(nomeCarga + QStringLiteral(": ") + m));
            QSet<QString> soNaLista = daLista - QSet<QString>(metodos.begin(), metodos.end());
            QCOMPARE(soNaLista, carga == Cadeias::CargaInicial ? QSet<QString>({QStringLiteral("DECRETO_LEGISLATIVO")})
                                                               : QSet<QString>());

            for (const TLayoutArquivo &a : TDMZelbo2016::Layouts()) {
                if (!a.cargas.contains(carga) || soNaLista.contains(a.geradores.value(0).toUpper()))
                    continue;
                bool naCadeia = false;
                for (const QString &m : a.geradores)
                    naCadeia = naCadeia || metodos.contains(m, Qt::CaseInsensitive);
                QVERIFY2(naCadeia, qPrintable(nomeCarga + QStringLiteral(": ") + a.dataset));
            }
        }
    }

    // A file checked against a parent file of the load-type folder
    // (arquivos.tsv, column pais) comes after that parent in every chain
    // that calls it, the parent being in the chain.
    void paisAntesDosFilhos()
    {
        QStringList problemas;
        int filhos = 0;
        for (const TLayoutArquivo &a : TDMZelbo2016::Layouts()) {
            if (a.pais.isEmpty())
                continue;
            ++filhos;
            for (const QString &pai : a.pais)
                if (metodosDoArquivo(pai).isEmpty())
                    problemas << a.dataset + QStringLiteral(": o pai ") + pai + QStringLiteral(" não é arquivo de leiaute");
            for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga) {
                const QStringList cadeia = Cadeias::MetodosCompletos(carga);
                for (const QString &filho : a.geradores) {
                    const qsizetype posFilho = cadeia.indexOf(filho.toUpper());
                    if (posFilho < 0)
                        continue;
                    for (const QString &pai : a.pais) {
                        qsizetype posPai = -1;
                        for (const QString &m : metodosDoArquivo(pai))
                            posPai = std::max(posPai, cadeia.indexOf(m));
                        if (posPai < 0 || posPai > posFilho)
                            problemas << Cadeias::NomesCargas().value(carga) + QStringLiteral(": ") + filho +
                                             (posPai < 0 ? QStringLiteral(" sem o pai ") : QStringLiteral(" antes do pai ")) +
                                             pai;
                    }
                }
            }
        }
        QVERIFY(filhos > 0);
        for (const QString &p : problemas)
            qWarning("%s", qPrintable(p));
        QVERIFY(problemas.isEmpty());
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
        // Every method of a chain is answered: it writes its layout file, or
        // it is one of the methods of files the program never produces,
        // each of which is in a chain and has its generator.
        QSet<QString> emCadeias;
        for (int carga = 0; carga < Cadeias::QuantidadeCargas; ++carga)
            for (const QString &m : Cadeias::MetodosCompletos(carga))
                emCadeias.insert(m);
        const QStringList semArquivo = TDMZelbo2016::MetodosSemArquivo();
        for (const QString &m : emCadeias) {
            bool escreve = false;
            for (const TLayoutArquivo &a : TDMZelbo2016::Layouts())
                escreve = escreve || (a.situacao == TLayoutArquivo::Situacao::Arquivo &&
                                      a.geradores.contains(m, Qt::CaseInsensitive));
            QVERIFY2(escreve != semArquivo.contains(m, Qt::CaseInsensitive), qPrintable(m));
        }
        for (const QString &m : semArquivo) {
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
