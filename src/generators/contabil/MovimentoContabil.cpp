// Ledger movement file: for every court account at each of the eight levels
// of the chart (N1 to N8 of CONPLA_QZV), the debit and credit totals per
// posting date and movement type.
//
// The diary is read once: its lines are summed per entity, account, date and
// type on the server, and each sum is carried to the eight level codes of
// its account there too. A level code that is no account of the chart is
// left out; a level code that repeats the one of another level (an account
// whose level-7 and level-8 codes are equal) is written once, and in
// developer mode the repeat goes to CONTA_DUPLICADA.TXT in the output
// folder. For entity "0" the movements of all entities are added together,
// so each account, date and type is one record with the sum of every
// entity's lines.
#include "generators/contabil/ConsultasContabil.h"
#include "generators/contabil/GeradoresContabil.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "engine/CursorSQL.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileFinder.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <memory>

namespace {

// "11111020100" -> "1.1.1.11.02.01.00"
QString contaFormatada(const QString &c)
{
    return c.mid(0, 1) + QLatin1Char('.') + c.mid(1, 1) + QLatin1Char('.') + c.mid(2, 1) + QLatin1Char('.') +
           c.mid(3, 2) + QLatin1Char('.') + c.mid(5, 2) + QLatin1Char('.') + c.mid(7, 2) + QLatin1Char('.') + c.mid(9, 2);
}

QSet<QString> contasDoPlano()
{
    QSet<QString> contas;
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT BALCO FROM CONPLA_QZV"));
    while (q.next())
        contas.insert(q.value(0).toString());
    return contas;
}

} // namespace

QString ConsultaMovimentoConta(TGeracao &g, SqlParams &params)
{
    const bool mensal = g.TipoPasta() != QLatin1String("CARGA INICIAL") &&
                        g.TipoPasta() != QStringLiteral("PEÇAS DE PLANEJAMENTO");
    const bool porEntidade = g.Entidade().toInt() != 0;
    QString data, tipo, debito, credito, condicao;
    if (!mensal) {
        data = QStringLiteral("CAST(:MCC_DATA AS VARCHAR(10))");
        params.push_back({QStringLiteral("MCC_DATA"), AchaDataMovimento(g)});
        tipo = QStringLiteral("'1'");
        debito = QStringLiteral("A.DEBIT");
        credito = QStringLiteral("A.CREDI");
        condicao = g.TipoPasta() == QLatin1String("CARGA INICIAL")
                       ? QStringLiteral("  A.IE IN ('0','1') ")
                       : QStringLiteral("  A.IE IN ('2')   AND A.evento IN ('0.I.0001','0.I.0002','0.I.0004', '0.I.0005') ");
    } else {
        const int mes = g.Mes().toInt();
        const int ano = g.Ano().toInt();
        if (g.CheckData31()) {
            data = QStringLiteral("CAST(:MCC_DATA AS VARCHAR(10))");
            params.push_back(
                {QStringLiteral("MCC_DATA"), g.Dia() + QLatin1Char('.') + g.Mes() + QLatin1Char('.') + g.Ano()});
        } else {
            data = QStringLiteral("A.DATAE");
        }
        tipo = QStringLiteral("CASE     WHEN A.EVENTO = '8.13-24A' AND A.GRUPO IN (3,4) THEN '2'     "
                              "WHEN A.IE IN(32,33,34) THEN '3'     WHEN (A.ESTORNO = 'S') THEN '6'     ELSE '2'   END");
        debito = QStringLiteral("CAST(A.DEBIT AS NUMERIC(18,2))");
        credito = QStringLiteral("CAST(A.CREDI AS NUMERIC(18,2))");
        condicao = g.Mes() == QLatin1String("12") ? QStringLiteral(" A.IE > 2 ")
                                                  : QStringLiteral("( A.IE > 2 AND A.IE < 30 ) ");
        condicao += QStringLiteral("  AND EXTRACT(MONTH FROM A.DATAE) = :MES "
                                   "  AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI) ");
        params.push_back({QStringLiteral("MES"), mes});
        // The same month as a range of dates, so that the diary's date index
        // is used.
        if (mes >= 1 && mes <= 12 && ano > 0) {
            condicao += QStringLiteral("  AND A.DATAE BETWEEN :DATINI AND :DATFIM ");
            const QDate ini(ano, mes, 1);
            params.push_back({QStringLiteral("DATINI"), ini});
            params.push_back({QStringLiteral("DATFIM"), ini.addMonths(1).addDays(-1)});
        }
    }
    if (porEntidade) {
        condicao += QStringLiteral("  AND A.UG = :UG ");
        params.push_back({QStringLiteral("UG"), g.Entidade()});
    }

    QString nivel = QStringLiteral("CASE L.N");
    QString prefixo = QStringLiteral("CASE L.N");
    static const int tamanhos[] = {1, 2, 3, 5, 7, 9, 11};
    for (int n = 1; n <= 8; ++n) {
        const QString coluna = QStringLiteral("B.N%1").arg(n);
        nivel += QStringLiteral(" WHEN %1 THEN ").arg(n) + coluna;
        prefixo += n < 8 ? QStringLiteral(" WHEN %1 THEN SUBSTRING(%2 FROM 1 FOR %3)").arg(n).arg(coluna).arg(tamanhos[n - 1])
                         : QStringLiteral(" WHEN 8 THEN ") + coluna;
    }
    nivel += QStringLiteral(" END");
    prefixo += QStringLiteral(" END");

    QString niveis = QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE");
    for (int n = 2; n <= 8; ++n)
        niveis += QStringLiteral(" UNION ALL SELECT %1 FROM RDB$DATABASE").arg(n);

    return QStringLiteral("SELECT ") + (porEntidade ? QStringLiteral("X.UG") : QStringLiteral("CAST(0 AS INTEGER)")) +
           QStringLiteral(" AS EMPRESA, CAST(") + nivel + QStringLiteral(" AS VARCHAR(11)) AS ECQZV_CODIGO, CAST(") +
           prefixo +
           QStringLiteral(" AS VARCHAR(11)) AS BALCO, X.MCC_DATA, X.TMC_CODIGO, "
                          "COALESCE(SUM(X.DEBITO),0) AS MCC_VALORDEBITO, COALESCE(SUM(X.CREDITO),0) AS MCC_VALORCREDITO "
                          "FROM (SELECT A.UG, A.BALCO, ") +
           data + QStringLiteral(" AS MCC_DATA, ") + tipo + QStringLiteral(" AS TMC_CODIGO, SUM(") + debito +
           QStringLiteral(") AS DEBITO, SUM(") + credito +
           QStringLiteral(") AS CREDITO FROM CONDIA_QZV A WHERE ") + condicao +
           QStringLiteral(" GROUP BY 1,2,3,4) X "
                          "INNER JOIN CONPLA_QZV B ON B.BALCO = X.BALCO "
                          "CROSS JOIN (") +
           niveis +
           QStringLiteral(") L "
                          // Each level is summed apart, as a level of its own.
                          "GROUP BY 1,2,3,4,5,L.N "
                          "ORDER BY 1,4,2,3,5,L.N ASC");
}


void MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO(TGeracao &g)
{
    g.ArqXML = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX.XML");
    g.VarChavePrimaria.clear();
    if (!g.CRIAR_ARQ())
        return;

    std::unique_ptr<AtomicFile> depuracao; // written whole when the file ends
    if (g.FazDEBUG())
        depuracao = std::make_unique<AtomicFile>(
            FileFinder::resolve(NativePath(g.Caminho() + QStringLiteral("CONTA_DUPLICADA.TXT"))));

    ClientDataSet &ds = DMZelbo2016->Reinicia(QStringLiteral("Movimento_Conta_Contabil_QZVQX"));
    TObservadorGeracao *obs = g.Observador();
    if (obs)
        obs->TextoContaMovimento(QString());
    int repetidas = 0;

    SqlParams params;
    const QString sql = ConsultaMovimentoConta(g, params);
    const QSet<QString> plano = contasDoPlano();
    g.SQL(sql, true, params);

    const bool dezembro = g.TipoPasta() == QLatin1String("CARGA MENSAL") && g.Mes() == QLatin1String("12");
    bool temEncerramento = false;

    TCursorSQL &src = DMZelbo2016->CdsGeral;
    const int iConta = src.FieldIndex(QStringLiteral("ECQZV_CODIGO"));
    const int iData = src.FieldIndex(QStringLiteral("MCC_DATA"));
    const int iTipo = src.FieldIndex(QStringLiteral("TMC_CODIGO"));
    const int iDebito = src.FieldIndex(QStringLiteral("MCC_VALORDEBITO"));
    const int iCredito = src.FieldIndex(QStringLiteral("MCC_VALORCREDITO"));
    Field &fConta = ds.FieldByName(QStringLiteral("ECQZV_Codigo"));
    Field &fData = ds.FieldByName(QStringLiteral("MCC_Data"));
    Field &fTipo = ds.FieldByName(QStringLiteral("TMC_Codigo"));
    Field &fDebito = ds.FieldByName(QStringLiteral("MCC_ValorDebito"));
    Field &fCredito = ds.FieldByName(QStringLiteral("MCC_ValorCredito"));
    const QString S = QStringLiteral("S"), V = QStringLiteral("V");
    const QString mascara = QStringLiteral("###.###.##0,00");

    QSet<QString> gravadas; // account, type and date of the records written
    while (!src.Eof()) {
        const QString conta = src.Fields(iConta).AsString();
        if (!plano.contains(conta)) {
            g.Incrementar();
            continue;
        }
        if (obs)
            obs->TextoContaMovimento(QStringLiteral(" Inserindo Conta: ") + contaFormatada(conta));

        const QString codigo = Ret(S, conta, 11);
        const QString tipo = Ret(S, src.Fields(iTipo).AsString(), 1);
        QString data = src.Fields(iData).AsString();
        data.replace(QLatin1Char('.'), QLatin1Char('/'));
        const QString chave = codigo + QChar(0x1f) + tipo + QChar(0x1f) + data;
        if (gravadas.contains(chave)) {
            ++repetidas;
            if (depuracao) {
                const QString linha = contaFormatada(conta) + QStringLiteral(" - Debito: ") +
                                      Formatar(src.Fields(iDebito).AsFloat(), mascara) + QStringLiteral(" - Credito: ") +
                                      Formatar(src.Fields(iCredito).AsFloat(), mascara) + QStringLiteral("\r\n");
                depuracao->Write(linha.toLatin1());
            }
            if (obs)
                obs->TextoContaDuplicada(QString::number(repetidas) + QStringLiteral(" Conta Ignorada duplicada - Conta: ") +
                                 contaFormatada(conta));
        } else {
            gravadas.insert(chave);
            ds.Append();
            fConta.SetAsString(codigo);
            fData.SetAsString(data);
            fTipo.SetAsString(tipo);
            fDebito.SetAsString(Ret(V, src.Fields(iDebito).AsString(), 2));
            fCredito.SetAsString(Ret(V, src.Fields(iCredito).AsString(), 2));
            ds.Post();
            if (tipo == QLatin1String("3"))
                temEncerramento = true;
        }
        g.Incrementar();
    }

    if (dezembro && !temEncerramento)
        g.Log(QStringLiteral("É obrigatório enviar o tipo \"2-Movimento Mensal\" e \"3-Encerramento do Exercício\" "
                             "para esta carga"),
              QStringLiteral("Módulo Diário > Lançto Final > Encerramento"), src.RecNo());

    if (depuracao)
        depuracao->Commit();
    g.Fecha_arq(ds.RecordCount(), ds);
}
