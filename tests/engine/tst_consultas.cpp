// The lookups the generators share, over the demonstration database: laws,
// revenue codes, contract and covenant numbers, tender item groups and
// situations, supplier names. Values with apostrophes are plain data.
#include "app/BaseDados.h"
#include "engine/Geracao.h"
#include "platform/MessageService.h"
#include "TestDb.h"
#include "engine/uDadosZelbo2016.h"

#include <QSqlQuery>
#include <QtTest>

// Feeds table-driven cases to the lookups of one shared run, m_g. Each _data slot lists inputs
// with the result and log texts expected, and the slot of the same name makes the call and
// compares. A slot that needs a run calls inicia() first, which ends the previous run and begins
// another with the log empty, so a case sees its own messages alone. Lookups that read the current
// source row also need abreLinha() after that. initTestCase() has to come before all of it, since
// the run, its queries and its log work through DM.
class TstConsultas : public QObject {
    Q_OBJECT

    TestProgramDir m_prog;
    // Members are destroyed in reverse order: the run first, then its output folder, then the two
    // modules, and the program folder last. A member that uses another belongs below it.
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDMZelbo2016> m_dmz;
    QTemporaryDir m_saida;
    // Shared by the cases, so what a lookup leaves in its fields, such as VarContNumero or
    // PLIC_LoteItem, is compared before the next call can replace it.
    TGeracao m_g;

    // Begins a run of 2016 for entity 1; the defaults give the monthly load of March.
    // fragmentosAditivo() varies the month and load type, aditivoContrato() the S/N switch.
    void inicia(const QString &mes = QStringLiteral("03"), const QString &aditivoDiferenciado = QStringLiteral("N"),
                const QString &tipoPasta = QStringLiteral("CARGA MENSAL"))
    {
        // Tests leave their run open, so the one from the case before is ended here before Inicia
        // begins another.
        m_g.Termina();
        TValoresExecucao v;
        v.Ano = QStringLiteral("2016");
        v.Mes = mes;
        v.TipoPasta = tipoPasta;
        // Stays at March whatever `mes` is. The cases for months 02, 12 and 99 therefore get their
        // different results from Mes and TipoPasta, not from this item.
        v.MesItem = QStringLiteral("03 - MARÇO");
        // QTemporaryDir::path() has no closing slash, so it is added here for names to be appended
        // directly.
        v.Caminho = m_saida.path() + QLatin1Char('/');
        v.Entidade = QStringLiteral("1");
        v.CkNumeroAditivoDiferenciado = aditivoDiferenciado;
        QVERIFY(m_g.Inicia(v, TSelecaoArquivos()));
        // No generator runs in these tests to say which file is being written, so a name is given
        // by hand.
        m_g.ArqXML = QStringLiteral("TESTE.XML");
    }

    // One source row with the given text columns.
    void abreLinha(const QStringList &colunas, const QStringList &valores)
    {
        QStringList sel;
        SqlParams p;
        for (int i = 0; i < colunas.size(); ++i) {
            // Firebird cannot tell the type of a bare parameter in a select list, hence the cast.
            // It also limits a test value to 30 characters. The alias is unquoted, so the column
            // comes back in upper case: "ano" becomes ANO.
            sel << QStringLiteral("CAST(:P%1 AS VARCHAR(30)) AS %2").arg(i).arg(colunas.at(i));
            p.push_back({QStringLiteral("P%1").arg(i), valores.at(i)});
        }
        // RDB$DATABASE is Firebird's system table of exactly one row, so the select yields one row
        // made of the bound values alone. The lookups called next read it as the run's current
        // row.
        m_g.SQL(QStringLiteral("SELECT ") + sel.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE"), false,
                p);
    }

    // One column of the log over all its rows, in order. Comparing the whole list checks the
    // number of messages as well as their text. `campo` has to be a column of CdsLog, since its
    // index goes straight into the stored row.
    static QStringList log(const char *campo)
    {
        QStringList out;
        const int i = DM->CdsLog.FieldIndex(QLatin1String(campo));
        for (int r = 0; r < DM->CdsLog.StoredRowCount(); ++r)
            out << DM->CdsLog.StoredRow(r)[size_t(i)].toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dm = m_prog.makeModule();
        DM->Conexao.Open();
        m_dmz = std::make_unique<TDMZelbo2016>();
        // Each message is answered with its own default result, so a lookup that asks something
        // does not stop the run waiting for a user.
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }

    // Ends the last case's run while the modules and the connection still exist.
    void cleanupTestCase() { m_g.Termina(); }

    // status, descricao and resolver are either all filled, for one logged message, or all empty,
    // for none. The number comes back as five digits, a slash and a four-digit year: 1500 of 2013
    // gives 01500/2013.
    void verificaLei_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("lei");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("natureza");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("resolver");

        // The advice logged with every warning about a law that is not found.
        const QString naoCadastrada = QStringLiteral(
            "Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = "
            "LDO, 07 = PPA)");
        QTest::newRow("cadastrada") << "PPA" << "1500" << "2013" << "1" << "07" << "01500/2013" << "" << "" << "";
        // A two-digit year is completed: 15 becomes 2015, and the law is found under that year.
        QTest::newRow("ano de dois dígitos") << "ORCAMENTO" << "1655" << "15" << "1" << "05" << "01655/2015" << ""
                                             << "" << "";
        QTest::newRow("sem entidade nem natureza") << "LEI" << "1250" << "2010" << "" << "" << "01250/2010" << "" << ""
                                                   << "";
        // Law 1655 of 2015 is registered under nature 05, as the case above shows. Asked for as 07
        // it is a warning only: the number is still returned.
        QTest::newRow("natureza diferente") << "PPA" << "1655" << "2015" << "1" << "07" << "01655/2015"
                                            << "ADVERTENCIA"
                                            << "Lei não esta cadastrada na tabela de Leis (Lei: '1655' - Tipo: '07')"
                                            << naoCadastrada;
        // With no nature given, the message leaves out its "Tipo" part.
        QTest::newRow("123 de 16") << "PPA" << "123" << "16" << "1" << "" << "00123/2016" << "ADVERTENCIA"
                                   << "Lei não esta cadastrada na tabela de Leis (Lei: '123')" << naoCadastrada;
        QTest::newRow("patrimônio ignora a natureza") << "PATRIMONIO" << "1234" << "2009" << "1" << "99"
                                                      << "01234/2009" << "" << "" << "";
        // For this origin an empty law is accepted: the result is empty and nothing is logged,
        // unlike the two cases that follow.
        QTest::newRow("dotação vazia") << "CONTAS DOTACAO" << "" << "" << "1" << "12" << "" << "" << "" << "";
        // A law of "0" counts as empty even with a year given, and this time it is an error with
        // an empty result, not a warning.
        QTest::newRow("lei vazia") << "LEI" << "0" << "2016" << "" << "" << "" << "ERRO"
                                   << "Lei/Ano não pode ser vazio"
                                   << "LANÇTO MANUAL > 01.00 - Lei > Cadastre a Lei por completo";
        // A missing year alone is enough for the error. For this origin the nature argument ends
        // up at the end of the message, hence the X after the full stop.
        QTest::newRow("patrimônio vazio") << "PATRIMONIO" << "12" << "" << "" << "X" << "" << "ERRO"
                                          << "Lei/Ano não pode ser vazio.X"
                                          << "PATRIMONIO > Cadastro > Aba Origem > Numero e data do Docto.";
        // Law 1500 exists, so a condition that took effect as SQL could find it and log nothing.
        // The warning shows that the text was compared as a value. In the message each apostrophe
        // inside the value is doubled.
        QTest::newRow("apóstrofo na natureza") << "PPA" << "1500" << "2013" << "1" << "07') OR ('1'='1"
                                               << "01500/2013" << "ADVERTENCIA"
                                               << "Lei não esta cadastrada na tabela de Leis (Lei: '1500' - Tipo: "
                                                  "'07'') OR (''1''=''1')"
                                               << naoCadastrada;
        // The same check on the entity, which the message does not mention.
        QTest::newRow("apóstrofo na entidade") << "PPA" << "1500" << "2013" << "1' OR '1'='1" << "" << "01500/2013"
                                               << "ADVERTENCIA"
                                               << "Lei não esta cadastrada na tabela de Leis (Lei: '1500')"
                                               << naoCadastrada;
    }

    void verificaLei()
    {
        QFETCH(QString, origem);
        QFETCH(QString, lei);
        QFETCH(QString, ano);
        QFETCH(QString, empresa);
        QFETCH(QString, natureza);
        QFETCH(QString, resultado);
        QFETCH(QString, status);
        QFETCH(QString, descricao);
        QFETCH(QString, resolver);
        inicia();
        QCOMPARE(m_g.VerificaLEI(origem, lei, ano, empresa, natureza, true), resultado);
        QCOMPARE(log("STATUS"), status.isEmpty() ? QStringList() : QStringList{status});
        QCOMPARE(log("DESCRICAO"), descricao.isEmpty() ? QStringList() : QStringList{descricao});
        QCOMPARE(log("RESOLVER"), resolver.isEmpty() ? QStringList() : QStringList{resolver});
        // Without messages nothing is logged, the result is the same.
        inicia();
        QCOMPARE(m_g.VerificaLEI(origem, lei, ano, empresa, natureza, false), resultado);
        // The case may have logged a message in the first half; zero holds here because the second
        // inicia() emptied the log.
        QCOMPARE(DM->CdsLog.StoredRowCount(), 0);
    }

    // The digits are regrouped as four single ones and three pairs, filled with zeros on the
    // right: 1112.02 gives 1.1.1.2.02.00.00.
    void receita_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("cadastrada") << "1112.02" << "1.1.1.2.02.00.00" << "";
        // Twelve digits go in and ten come out: the last pair does not fit the seven groups and is
        // dropped.
        QTest::newRow("nível completo") << "1721.01.02.00.00" << "1.7.2.1.01.02.00" << "";
        QTest::newRow("dedução") << "9517.21.01" << "9.5.1.7.21.01.00" << "";
        // A code missing from the table is still returned in its regrouped form; only the log
        // tells it from a valid one.
        QTest::newRow("inexistente") << "1112.99" << "1.1.1.2.99.00.00"
                                     << "Cód. Receita \"1112.99\"  não foi parametrizado ou não é valido de acordo com "
                                        "os padrões do ZELBO.";
        QTest::newRow("vazio") << "" << "0.0.0.0.00.00.00"
                               << "Cód. Receita \"VAZIO\"  não foi parametrizado ou não é valido de acordo com os "
                                  "padrões do ZELBO.";
    }

    void receita()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, resultado);
        QFETCH(QString, descricao);
        inicia();
        // The path of the tables has to be in the values when the run begins, so they are copied,
        // the run is ended, and a new one begins with the path set.
        TValoresExecucao v = m_g.Valores();
        m_g.Termina();
        v.PathZelbo = QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/");
        QVERIFY(m_g.Inicia(v, TSelecaoArquivos()));
        // Fills CdsVer with the revenue table, which the lookup below searches; it has to be
        // loaded first.
        m_g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), m_dmz->CdsVer);
        QCOMPARE(m_g.ProcuraReceitaManual(codigo), resultado);
        QCOMPARE(log("DESCRICAO"), descricao.isEmpty() ? QStringList() : QStringList{descricao});
        if (!descricao.isEmpty()) {
            QCOMPARE(log("STATUS"), QStringList{QStringLiteral("ERRO")});
            QCOMPARE(log("REGISTRO"), QStringList{QStringLiteral("0")});
        }
        // A filtered table is searched as it shows.
        m_dmz->CdsVer.SetFilter([](const RecordView &r) { return r.text(QStringLiteral("ESPRC_TIPO_CONTA")) == "A"; });
        m_dmz->CdsVer.SetFiltered(true);
        // The count is compared with the one before because the case may already have logged:
        // "vazio" goes from 1 row to 2, "cadastrada" from 0 to 1. The new row means that 1110 was
        // not found among the rows left showing.
        const int antes = DM->CdsLog.StoredRowCount();
        m_g.ProcuraReceitaManual(QStringLiteral("1110"));
        QCOMPARE(DM->CdsLog.StoredRowCount(), antes + 1);
        // The table outlives the case, so the filter is switched off again for the next one.
        m_dmz->CdsVer.SetFiltered(false);
    }

    // Numbers come back as eleven digits, a slash and the year. An empty descricao means that
    // nothing is logged.
    void aditivoContrato_data()
    {
        QTest::addColumn<QString>("natureza");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("aditivo");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("diferenciado");
        QTest::addColumn<QString>("contrato");
        QTest::addColumn<QString>("numAditivo");
        QTest::addColumn<QString>("descricao");

        QTest::newRow("natureza 1") << "1" << "12" << "3" << "2016" << "N" << "00000000012/2016" << "00000000003/2016"
                                    << "";
        // With the switch at S the amendment number carries the contract too: 3 as 0003, then 12
        // as 0000012, together 00030000012.
        QTest::newRow("natureza 1 diferenciado") << "1" << "12" << "3" << "2016" << "S" << "00000000012/2016"
                                                 << "00030000012/2016" << "";
        // For nature 1 a missing contract is no error: its number stays empty and the amendment
        // becomes zeros with the year.
        QTest::newRow("natureza 1 sem contrato") << "1" << "" << "" << "2016" << "N" << "" << "00000000000/2016"
                                                 << "";
        // The part after the slash does not join the number: 0012/16 gives 12, not 1216.
        QTest::newRow("aditamento") << "3" << "0012/16" << "00002/16" << "2016" << "N" << "00000000012/2016"
                                    << "00000000002/2016" << "";
        QTest::newRow("aditamento sem número") << "3" << "12" << "" << "2016" << "N" << "00000000012/2016" << ""
                                               << "Para Natureza de Contrato diferente de 1, o Numero do Aditivo do "
                                                  "Contratado (Contrato: 12) não pode ser vazio";
        // Without a contract only this message is logged; the empty amendment number adds no
        // second one.
        QTest::newRow("sem contrato") << "2" << "" << "" << "" << "N" << "" << ""
                                      << "Para Natureza de Contrato diferente de 1, o Numero do Contrato precisa ser "
                                         "informado.";
        // An unknown nature is reported, yet both numbers are still filled in.
        QTest::newRow("histórico inválido") << "99" << "12" << "00005/16" << "2016" << "N" << "00000000012/2016"
                                            << "00000000005/2016"
                                            << "Tipo de Histórico do Aditamento Inválido. (Contrato: 12)";
        QTest::newRow("apóstrofo") << "1" << "12'" << "3" << "2016" << "N" << "00000000012/2016" << "00000000003/2016"
                                   << "";
    }

    void aditivoContrato()
    {
        QFETCH(QString, natureza);
        QFETCH(QString, numero);
        QFETCH(QString, aditivo);
        QFETCH(QString, ano);
        QFETCH(QString, diferenciado);
        QFETCH(QString, contrato);
        QFETCH(QString, numAditivo);
        QFETCH(QString, descricao);
        inicia(QStringLiteral("03"), diferenciado);
        // The lookup takes the numbers from the current row by these column names, so the row has
        // to be open before the call.
        abreLinha({QStringLiteral("CONT_NUMERO"), QStringLiteral("CONT_NUMADITIVO"), QStringLiteral("CONT_ANO")},
                  {numero, aditivo, ano});
        m_g.VerificaCONT_NumAditivo(natureza, true);
        QCOMPARE(m_g.VarContNumero, contrato);
        QCOMPARE(m_g.VarContNumAdit, numAditivo);
        QCOMPARE(log("DESCRICAO"), descricao.isEmpty() ? QStringList() : QStringList{descricao});
    }

    void aditivoConvenio_data()
    {
        QTest::addColumn<QString>("natureza");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("aditivo");
        QTest::addColumn<QString>("convenio");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("descricao");
        // This amendment value is the one the query fragment yields for a covenant with no
        // amendment, as fragmentosAditivo() checks.
        QTest::newRow("natureza 1") << "1" << "000123/2016" << "00000000000/2016" << "00000000123/2016"
                                    << "00000000000/2016" << "";
        QTest::newRow("natureza 1 com termo") << "1" << "123" << "7/2016" << "00000000123/2016" << "00000000007/2016"
                                              << "";
        QTest::newRow("aditamento") << "4" << "123" << "00002/16" << "00000000123/2016" << "00000000002/2016" << "";
        QTest::newRow("aditamento sem número") << "4" << "123" << "" << "00000000123/2016" << ""
                                               << "Para Natureza de Convênio diferente de 1, o Numero do Aditivo do "
                                                  "Convênio (Convênio: 123) não pode ser vazio";
    }

    void aditivoConvenio()
    {
        QFETCH(QString, natureza);
        QFETCH(QString, numero);
        QFETCH(QString, aditivo);
        QFETCH(QString, convenio);
        QFETCH(QString, resultado);
        QFETCH(QString, descricao);
        inicia();
        abreLinha({QStringLiteral("CONV_NUMERO"), QStringLiteral("CONV_NUMADITIVO"), QStringLiteral("ANOCONVENIO")},
                  {numero, aditivo, QStringLiteral("2016")});
        // Unlike the contract lookup, this one returns the amendment number and leaves just the
        // covenant number in a field, which is set by the time the next line reads it.
        QCOMPARE(m_g.VerificaCONV_NumAditivo(natureza, true), resultado);
        QCOMPARE(m_g.VarConvNumero, convenio);
        QCOMPARE(log("DESCRICAO"), descricao.isEmpty() ? QStringList() : QStringList{descricao});
    }

    // The amendment columns of contracts and covenants for the reference
    // month: the demonstration contract has one amendment from March to
    // December; the covenant none.
    void fragmentosAditivo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("contAditivo");
        QTest::addColumn<QString>("contNatureza");
        QTest::newRow("fevereiro") << "CARGA MENSAL" << "02" << "" << "1";
        QTest::newRow("março") << "CARGA MENSAL" << "03" << "00001/16" << "3";
        QTest::newRow("dezembro") << "CARGA MENSAL" << "12" << "00001/16" << "3";
        // Month 99 lies outside March to December, so the amendment does not count and the
        // contract keeps nature 1, as in February.
        QTest::newRow("carga inicial") << "CARGA INICIAL" << "99" << "" << "1";
    }

    void fragmentosAditivo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, mes);
        QFETCH(QString, contAditivo);
        QFETCH(QString, contNatureza);
        inicia(mes, QStringLiteral("N"), tipo);
        // The fragment is a piece of select list that brings its own closing comma, since
        // CT.CODIGO follows it directly. Its parameters come from ParametrosAditivo() and have to
        // be bound with it.
        QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT ") + m_g.PreparaSQL_CONT_NUMADITIVO() +
                                           QStringLiteral("CT.CODIGO FROM CONTRATOS CT"),
                                       m_g.ParametrosAditivo());
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("CONT_NUMADITIVO")).toString(), contAditivo);
        QCOMPARE(q.value(QStringLiteral("CONT_NATUREZA")).toString(), contNatureza);
        QSqlQuery c = DM->Conexao.Exec(QStringLiteral("SELECT ") + m_g.PreparaSQL_CONV_NUMADITIVO() +
                                           QStringLiteral("CV.CONVENIO FROM CADCONV CV"),
                                       m_g.ParametrosAditivo());
        QVERIFY(c.next());
        QCOMPARE(c.value(QStringLiteral("CONV_NUMADITIVO")).toString(), QStringLiteral("00000000000/2016"));
        QCOMPARE(c.value(QStringLiteral("CONV_NATUREZA")).toString(), QStringLiteral("1"));
    }

    void tipoContaContabil_data()
    {
        QTest::addColumn<QString>("balco");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("3114") << "0-3114" << "1";
        QTest::newRow("3121") << "0-3121" << "4";
        QTest::newRow("3112") << "0-3112" << "3";
        QTest::newRow("3113") << "0-3113" << "3";
        QTest::newRow("outra") << "0-3999" << "3";
        // The digit before the dash decides here: with 2 the type is 2, while the accounts under 0
        // are told apart by the digits after it.
        QTest::newRow("classe 2") << "2-3111" << "2";
    }

    void tipoContaContabil()
    {
        QFETCH(QString, balco);
        QFETCH(QString, tipo);
        QCOMPARE(TGeracao::AchaTipoContaContabil(balco), tipo);
    }

    void loteLicitacao_data()
    {
        QTest::addColumn<QString>("numlic");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<QString>("loteItem");
        QTest::addColumn<QString>("numeroLote");
        // For a tender judged by item the lot passed in is ignored: 3 goes in and 0 comes out.
        QTest::newRow("por item") << "1" << "3" << "2" << "0";
        // A tender with no items falls back to the lot given, reduced to its number: L-07 becomes
        // 7, and a lot with no digits becomes 0.
        QTest::newRow("sem itens") << "99" << "L-07" << "1" << "7";
        QTest::newRow("lote sem dígitos") << "99" << "" << "1" << "0";
        // Run as SQL, this text could match the items of tender 1 and give 2 and 0. As a plain
        // value it matches none, so lot 2 is kept.
        QTest::newRow("apóstrofo") << "1' OR '1'='1" << "2" << "1" << "2";
    }

    void loteLicitacao()
    {
        QFETCH(QString, numlic);
        QFETCH(QString, lote);
        QFETCH(QString, loteItem);
        QFETCH(QString, numeroLote);
        inicia();
        m_g.BuscaLoteLicitacao(numlic, QStringLiteral("000001/16"), lote);
        QCOMPARE(m_g.PLIC_LoteItem, loteItem);
        QCOMPARE(m_g.LOTE_NumeroLote, numeroLote);
    }

    // criterio is a piece of SQL added to the lookup's conditions, so it begins with AND and names
    // the column with its table. Tender 1 has documents in more than one situation, and the
    // criterion picks which is returned.
    void situacaoLicitacao_data()
    {
        QTest::addColumn<QString>("numlic");
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("abertura") << "1" << "AND (MODELO_RTF.SITUACAOQZV IN (1,2))" << "1";
        QTest::newRow("homologação") << "1" << "AND (MODELO_RTF.SITUACAOQZV = '5')" << "5";
        QTest::newRow("sem documentos") << "99" << "" << "";
        QTest::newRow("apóstrofo") << "1' OR '1'='1" << "" << "";
    }

    void situacaoLicitacao()
    {
        QFETCH(QString, numlic);
        QFETCH(QString, criterio);
        QFETCH(QString, situacao);
        inicia();
        QCOMPARE(m_g.AchaSituacaoPublic(numlic, QStringLiteral("000001/16"), criterio), situacao);
        // An empty situation has to leave one message, which names the tender by the second
        // argument and not by numlic.
        QCOMPARE(log("DESCRICAO"),
                 situacao.isEmpty()
                     ? QStringList{QStringLiteral("Situação da Licitação Nº.: \"000001/16\" não Informado e é necessário.")}
                     : QStringList());
    }

    void fornecedor_data()
    {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("nome");
        QTest::newRow("cadastrado") << "33.412.765/0001-98" << "PAPELARIA VORLANDENSE LTDA - ME";
        QTest::newRow("ausente") << "00.000.000/0000-00" << "";
        QTest::newRow("apóstrofo") << "x' OR '1'='1" << "";
    }

    void fornecedor()
    {
        QFETCH(QString, cnpj);
        QFETCH(QString, nome);
        // The name is returned directly and no row or message is involved, so the case begins no
        // run of its own.
        QCOMPARE(m_g.AchaCNPJFornecedor(cnpj), nome);
    }

    void termoComodato_data()
    {
        QTest::addColumn<QString>("termo");
        QTest::addColumn<QString>("grupoChapa");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("resolver");
        // Here the digits on both sides of the slash run together, unlike contract numbers:
        // 0012/16 gives 001216, filled to eleven digits, with the year of the row after it.
        QTest::newRow("com termo") << "0012/16" << "" << "00000001216/2016" << "" << "";
        // A number of zeros counts as missing, even with a year after the slash.
        QTest::newRow("sem termo") << "00000/16" << "" << "" << "Número do Termo do Comodato não pode ser vazio" << "";
        QTest::newRow("sem termo do bem") << "" << "12/345" << "" << "Número do Termo não pode ser vazio"
                                          << "Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere "
                                             "o patrimônio Grupo/Chapa: 12/345";
    }

    void termoComodato()
    {
        QFETCH(QString, termo);
        QFETCH(QString, grupoChapa);
        QFETCH(QString, numero);
        QFETCH(QString, descricao);
        QFETCH(QString, resolver);
        inicia();
        abreLinha({QStringLiteral("COMD_NumTermo"), QStringLiteral("ano")}, {termo, QStringLiteral("2016")});
        m_g.VerificaCOMD_NumTermo(grupoChapa, false);
        QCOMPARE(m_g.VarComdNumTermo, numero);
        QCOMPARE(log("DESCRICAO"), descricao.isEmpty() ? QStringList() : QStringList{descricao});
        // When a message is expected, the list must hold one entry even if the advice is empty:
        // "sem termo" logs a row with a blank RESOLVER, which differs from no row.
        if (!descricao.isEmpty())
            QCOMPARE(log("RESOLVER"), QStringList{resolver});
    }

    // The installation profile turns the eight switches together.
    void perfil_data()
    {
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<QString>("configurado");
        QTest::addColumn<QString>("chave");
        // The two numbers match by their digits, since one is written with punctuation and the
        // other without.
        QTest::newRow("perfil S") << "46.031.512/0001-16" << "46031512000116" << "S";
        QTest::newRow("outro cliente") << "46.031.512/0001-16" << "11111111000111" << "N";
        // With no number configured the switches stay at N.
        QTest::newRow("não configurado") << "46.031.512/0001-16" << "" << "N";
    }

    void perfil()
    {
        QFETCH(QString, cgc);
        QFETCH(QString, configurado);
        QFETCH(QString, chave);
        TValoresExecucao v;
        v.vsCGC = cgc;
        v.DefinePerfil(configurado);
        // All eight switches have to agree; a switch added to the profile needs its place in this
        // list to be checked.
        for (const QString &s : {v.CkTratarEmpenhoGlobal, v.CkOrcamentoPorModalidadeDeAplicacao,
                                 v.CkZeroADireitaNaUnidade, v.CkZeroAEsquerdaNaContaBancaria,
                                 v.CkAutorizacaoDaLiquidacaoPorPeriodo, v.CkZeroADireitaNoProjetoAtividade,
                                 v.CkNumeroAditivoDiferenciado, v.CkNumeroBemMovelDiferenciado})
            QCOMPARE(s, chave);
    }
};

QTEST_GUILESS_MAIN(TstConsultas)
#include "tst_consultas.moc"
