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
#include "generators/contabil/GeradoresContabil.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "engine/Arquivo.h"
#include "engine/CursorSQL.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FileFinder.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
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

static QString ConsultaMovimentoConta(const TGeracao &g, SqlParams &params)
{
    const bool mensal = g.TipoPasta() != QLatin1String("CARGA INICIAL") &&
                        g.TipoPasta() != QStringLiteral("PEÇAS DE PLANEJAMENTO");
    const bool porEntidade = g.Entidade().toInt() != 0;
    QString data, tipo, debito, credito, condicao;
    if (!mensal) {
        data = QStringLiteral("CAST(:MCC_DATA AS VARCHAR(10))");
        params.push_back({QStringLiteral("MCC_DATA"), DataMovimento(g)});
        tipo = QStringLiteral("'1'");
        debito = QStringLiteral("A.DEBIT");
        credito = QStringLiteral("A.CREDI");
        condicao = g.TipoPasta() == QLatin1String("CARGA INICIAL")
                       ? QStringLiteral("  A.IE IN ('0','1') ")
                       : QStringLiteral("  A.IE IN ('2')   AND A.evento IN ('0.I.0001','0.I.0002','0.I.0004', '0.I.0005') ");
    } else {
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
        condicao += QStringLiteral("  AND ") + Layout::FiltroMes(QStringLiteral("A.DATAE")) + QLatin1Char(' ');
        params.push_back({QStringLiteral("INICIO"), Layout::InicioMes(g)});
        params.push_back({QStringLiteral("FIM"), Layout::FimMes(g)});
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
           Layout::TabelaDeNumeros(8) +
           QStringLiteral(") L "
                          // Each level is summed apart, as a level of its own.
                          "GROUP BY 1,2,3,4,5,L.N "
                          "ORDER BY 1,4,2,3,5,L.N ASC");
}


class TMovimentoConta : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        if (g.FazDEBUG()) // written whole when the file ends
            m_depuracao = std::make_unique<AtomicFile>(
                FileFinder::resolve(NativePath(g.Caminho() + QStringLiteral("CONTA_DUPLICADA.TXT"))));
        if (TObservadorGeracao *obs = g.Observador())
            obs->TextoContaMovimento(QString());
        AchaDataMovimento(g);
        m_plano = contasDoPlano();
        m_dezembro = g.TipoPasta() == QLatin1String("CARGA MENSAL") && g.Mes() == QLatin1String("12");
    }
    TConsulta Consulta(const TGeracao &g) const override
    {
        TConsulta c;
        c.sql = ConsultaMovimentoConta(g, c.params);
        return c;
    }
    void Linha(TRegistro &r) override;
    void Conclui(TGeracao &g) override
    {
        if (m_dezembro && !m_temEncerramento)
            g.Log(QStringLiteral("É obrigatório enviar o tipo \"2-Movimento Mensal\" e \"3-Encerramento do Exercício\" "
                                 "para esta carga"),
                  QStringLiteral("Módulo Diário > Lançto Final > Encerramento"), DMZelbo2016->CdsGeral.RecNo());
        if (m_depuracao)
            m_depuracao->Commit();
    }

    std::unique_ptr<AtomicFile> m_depuracao;
    QSet<QString> m_plano;
    QSet<QString> m_gravadas; // account, type and date of the records written
    int m_repetidas = 0;
    bool m_dezembro = false;
    bool m_temEncerramento = false;
};

void TMovimentoConta::Linha(TRegistro &r)
{
    const QString conta = r("ECQZV_CODIGO");
    if (!m_plano.contains(conta)) {
        r.Ignora();
        return;
    }
    TObservadorGeracao *obs = r.g.Observador();
    if (obs)
        obs->TextoContaMovimento(QStringLiteral(" Inserindo Conta: ") + contaFormatada(conta));

    const QString codigo = Ret(QStringLiteral("S"), conta, 11);
    const QString tipo = Ret(QStringLiteral("S"), r("TMC_CODIGO"), 1);
    QString data = r("MCC_DATA");
    data.replace(QLatin1Char('.'), QLatin1Char('/'));
    const QString chave = codigo + QChar(0x1f) + tipo + QChar(0x1f) + data;
    if (m_gravadas.contains(chave)) {
        r.Ignora();
        ++m_repetidas;
        if (m_depuracao) {
            const QString mascara = QStringLiteral("###.###.##0,00");
            m_depuracao->Write((contaFormatada(conta) + QStringLiteral(" - Debito: ") +
                                Formatar(r.Valor("MCC_VALORDEBITO"), mascara) + QStringLiteral(" - Credito: ") +
                                Formatar(r.Valor("MCC_VALORCREDITO"), mascara) + QStringLiteral("\r\n"))
                                   .toLatin1());
        }
        if (obs)
            obs->TextoContaDuplicada(QString::number(m_repetidas) + QStringLiteral(" Conta Ignorada duplicada - Conta: ") +
                                     contaFormatada(conta));
        return;
    }
    m_gravadas.insert(chave);
    r.Define("MCC_Data", data);
    if (tipo == QLatin1String("3"))
        m_temEncerramento = true;
}

void RegistraMovimentoConta()
{
    RegistraArquivo<TMovimentoConta>(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_QZVQX_NOVO"),
                                     QStringLiteral("Movimento_Conta_Contabil_QZVQX"));
}
