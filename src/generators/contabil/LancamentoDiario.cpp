// Daily accounting entries file: every line of the ledger diary of the
// entity and period, one record per line, with its entry number, its
// position inside the entry, the posting date, the movement type, the
// current account of its ledger account, the history and the amounts.
//
// Before reading, the period's diary is put in order: lines of entries that
// do not balance get a new entry number (all of the period together when the
// run moves dates to the end of the period, one per posting date otherwise)
// and resource group "0" becomes "1". That work runs in one transaction: a
// failure half-way leaves the diary as it was. New numbers follow the
// highest entry number of the period and entity.
#include "generators/contabil/ContaCorrente.h"
#include "generators/contabil/GeradoresContabil.h"

#include "app/BaseDados.h"
#include "engine/Arquivo.h"
#include "engine/CursorSQL.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"

#include <QDate>
#include <QSqlQuery>

#include <array>
#include <memory>
#include <vector>

namespace {

// The period of the file: conditions on the diary (alias A) with their
// values, and the movement-type and posting-date columns of the main query.
struct PeriodoDiario {
    QString datIni, datFim; // the month's first and last day, DD.MM.YYYY (monthly loads)
    QString filtro;
    SqlParams params;
    QString colunaTipo;
    QString colunaData;
    SqlParams paramsData;
};

QDate dataPontos(const QString &ddmmaaaa) { return QDate::fromString(ddmmaaaa, QStringLiteral("dd.MM.yyyy")); }

PeriodoDiario periodo(const TGeracao &g)
{
    PeriodoDiario p;
    const QString tipoUm = QStringLiteral("  '1' as TMC_CODIGO, ");
    const QString dataParam = QStringLiteral("  CAST(:MCC_DATA AS VARCHAR(10)) as MCC_DATA, ");
    if (g.TipoPasta() == QLatin1String("CARGA INICIAL")) {
        p.filtro = QStringLiteral("  A.IE IN ('0','1') ");
        p.colunaTipo = tipoUm;
        p.colunaData = dataParam;
        p.paramsData = {{QStringLiteral("MCC_DATA"), DataMovimento(g)}};
    } else if (g.TipoPasta() == QStringLiteral("PEÇAS DE PLANEJAMENTO")) {
        p.filtro = QStringLiteral("  A.IE IN ('2')   AND A.evento IN ('0.I.0001','0.I.0002','0.I.0004', '0.I.0005') ");
        p.colunaTipo = tipoUm;
        p.colunaData = dataParam;
        p.paramsData = {{QStringLiteral("MCC_DATA"), QStringLiteral("01.01.") + g.Ano()}};
    } else {
        const int mes = g.Mes().toInt();
        const int ano = g.Ano().toInt();
        p.datIni = QStringLiteral("01.") + g.Mes() + QLatin1Char('.') + g.Ano();
        p.datFim = QString::number(Retorna_ultimo_dia_mes(quint16(mes), quint16(ano))).rightJustified(2, QLatin1Char('0')) +
                   QLatin1Char('.') + g.Mes() + QLatin1Char('.') + g.Ano();
        p.filtro = QStringLiteral(" (A.DATAE BETWEEN :DATINI AND :DATFIM ) ");
        p.filtro += g.Mes() == QLatin1String("12") ? QStringLiteral("  AND A.IE IN (33,32,10,13,4,34) ")
                                                   : QStringLiteral("  AND ( A.IE > 2 AND A.IE < 30 ) ");
        p.params = {{QStringLiteral("DATINI"), dataPontos(p.datIni)}, {QStringLiteral("DATFIM"), dataPontos(p.datFim)}};
        p.colunaTipo = QStringLiteral("  CASE     WHEN A.IE IN(32,33,34) THEN '3'     WHEN A.ESTORNO = 'S' THEN '6'     "
                                      "ELSE '2'   END as TMC_CODIGO, ");
        if (g.CheckData31()) {
            p.colunaData = dataParam;
            p.paramsData = {
                {QStringLiteral("MCC_DATA"), g.Dia() + QLatin1Char('.') + g.Mes() + QLatin1Char('.') + g.Ano()}};
        } else {
            p.colunaData = QStringLiteral("  A.DATAE AS MCC_DATA, ");
        }
    }
    return p;
}

SqlParams mais(SqlParams a, const SqlParams &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

QVariant nulo() { return QVariant(); }

bool zero(const QVariant &v) { return v.isNull() || v.toString().toDouble() == 0; }

// The lines of the period and entity that the renumbering reads and
// changes: the period's conditions on the diary (alias a) with the entity,
// and their values.
struct DiarioDoPeriodo {
    SqlConnection &c;
    QString onde;
    SqlParams params;

    QSqlQuery exec(const QString &sql, const SqlParams &outros = {}) const { return c.Exec(sql, mais(params, outros)); }
    // Highest entry number of the lines (those without number left aside).
    qint64 maior() const
    {
        QSqlQuery q = exec(QStringLiteral("select coalesce( max(a.seq_korvel), 0 ) from condia_qzv a  where ") + onde);
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // The update that gives the lines of a pass (without number, or with
    // number :ANTIGO) the number :NOVO.
    QString atualiza(int passo) const
    {
        return QStringLiteral("update condia_qzv a set a.seq_korvel = :NOVO where ") + onde +
               (passo == 1 ? QStringLiteral("  and a.seq_korvel is null ") : QStringLiteral("  and a.seq_korvel = :ANTIGO "));
    }
    // The lines a pass looks at: those without number, or all.
    QString escopo(int passo) const
    {
        return onde + (passo == 1 ? QStringLiteral("   and a.seq_korvel is null ") : QString());
    }
};

const QString kDesequilibrado =
    QStringLiteral(" having cast(sum(a.debit) as decimal(18,2)) <> cast( sum(a.credi) as decimal(18,2)) ");

// One reading of the period: the debit and credit totals of the two passes
// (index 0: the lines without number; 1: every line) and how many lines
// have resource group "0".
struct TotaisDoDiario {
    QVariant debito[2], credito[2];
    qint64 grupoZero = 0;

    // A pass whose debit and credit totals are both zero does nothing.
    bool vazio(int passo) const { return zero(debito[passo - 1]) && zero(credito[passo - 1]); }
};

TotaisDoDiario leTotais(const DiarioDoPeriodo &d)
{
    TotaisDoDiario t;
    QSqlQuery totais = d.exec(QStringLiteral("select "
                                             "cast(sum(iif(a.seq_korvel is null, a.debit, null)) as decimal(18,2)), "
                                             "cast(sum(iif(a.seq_korvel is null, a.credi, null)) as decimal(18,2)), "
                                             "cast(sum(a.debit) as decimal(18,2)), cast(sum(a.credi) as decimal(18,2)), "
                                             "count(iif(a.fonGrupo = '0', 1, null)) "
                                             "from condia_qzv a  where ") +
                              d.onde);
    if (totais.next()) {
        t.debito[0] = totais.value(0);
        t.credito[0] = totais.value(1);
        t.debito[1] = totais.value(2);
        t.credito[1] = totais.value(3);
        t.grupoZero = totais.value(4).toLongLong();
    }
    return t;
}

// With dates moved to the end of the period: one new number for all the
// unbalanced entries of the pass. The lines without number form one group,
// unbalanced exactly when their own totals differ; in the second pass the
// unbalanced entries are read per number.
void renumeraNoFimDoPeriodo(const DiarioDoPeriodo &d, int passo, const TotaisDoDiario &t)
{
    std::vector<QVariant> numeros;
    if (passo == 1) {
        if (!t.debito[0].isNull() && !t.credito[0].isNull() &&
            t.debito[0].toString().toDouble() != t.credito[0].toString().toDouble())
            numeros.push_back(nulo());
    } else {
        QSqlQuery lista = d.exec(QStringLiteral("select a.seq_Korvel    from condia_qzv a  where ") + d.escopo(passo) +
                                 QStringLiteral(" group by 1") + kDesequilibrado);
        while (lista.next())
            numeros.push_back(lista.value(0));
    }
    if (numeros.empty())
        return;
    const qint64 novo = d.maior() + 1;
    for (const QVariant &n : numeros) {
        SqlParams ps{{QStringLiteral("NOVO"), novo}};
        if (passo == 2)
            ps.push_back({QStringLiteral("ANTIGO"), n.isNull() ? nulo() : n});
        d.exec(d.atualiza(passo), ps);
    }
}

// With the posting dates kept: one new number per posting date, holding
// all of that date's unbalanced lines of the pass.
void renumeraPorData(const DiarioDoPeriodo &d, int passo)
{
    std::vector<std::pair<QDate, QVariant>> pares;
    {
        QSqlQuery lista = d.exec(QStringLiteral("select a.datae,a.seq_Korvel    from condia_qzv a  where ") +
                                 d.escopo(passo) + QStringLiteral(" group by 1,2") + kDesequilibrado +
                                 QStringLiteral(" order by 1,2"));
        while (lista.next())
            pares.emplace_back(lista.value(0).toDate(), lista.value(1));
    }
    if (pares.empty())
        return;
    qint64 valor = d.maior();
    QDate anterior;
    for (const auto &[data, numero] : pares) {
        if (data != anterior) {
            ++valor;
            anterior = data;
        }
        SqlParams ps{{QStringLiteral("NOVO"), valor}, {QStringLiteral("DATA"), data}};
        if (passo == 2)
            ps.push_back({QStringLiteral("ANTIGO"), numero.isNull() ? nulo() : numero});
        d.exec(d.atualiza(passo) + QStringLiteral("   and a.datae = :DATA "), ps);
    }
}

// New entry numbers for the unbalanced entries of the period, then the
// resource-group repair; all or nothing.
//
// Two passes: the lines without entry number, then every line of the period
// and entity. One reading of the period gives the totals of both passes (the
// renumbering changes no amount, nor which lines the period holds) and
// whether any line has resource group "0". New numbers follow the highest
// entry number of the period and entity, read again for each pass.
void renumeraLancamentos(TGeracao &g, const PeriodoDiario &p)
{
    SqlConnection &c = DM->Conexao;
    DMZelbo2016->CdsGeral.Close();
    const bool propria = !c.InTransaction();
    if (propria)
        c.StartTransaction();
    try {
        const DiarioDoPeriodo d{c, p.filtro + QStringLiteral("   and a.ug = :UG "),
                                mais(p.params, {{QStringLiteral("UG"), g.Entidade()}})};
        const TotaisDoDiario totais = leTotais(d);
        for (int passo = 1; passo <= 2; ++passo) {
            if (totais.vazio(passo))
                continue;
            if (g.CheckData31())
                renumeraNoFimDoPeriodo(d, passo, totais);
            else
                renumeraPorData(d, passo);
        }
        if (totais.grupoZero > 0)
            d.exec(QStringLiteral("update condia_qzv a set a.fonGrupo = '1'  where ") + d.onde +
                   QStringLiteral("   and a.fonGrupo = '0' "));
        if (propria)
            c.Commit();
    } catch (...) {
        if (propria && c.InTransaction())
            c.Rollback();
        throw;
    }
}

QString consultaPrincipal(const TGeracao &g, const PeriodoDiario &p, SqlParams &params)
{
    const bool porEntidade = g.Entidade().toInt() > 0;
    params = mais(p.params, p.paramsData);
    params.push_back({QStringLiteral("ANO"), g.Ano()});
    if (porEntidade)
        params.push_back({QStringLiteral("EMPRESA"), g.Entidade()});
    const bool zeroUnidade = g.CkZeroADireitaNaUnidade() == QLatin1String("S");
    const bool zeroProjeto = g.CkZeroADireitaNoProjetoAtividade() == QLatin1String("S");
    QString s = QStringLiteral("select A.SEQUENCIA, A.UG AS EMPRESA, A.SEQ_KORVEL, ") + p.colunaData + p.colunaTipo;
    s += QStringLiteral(
        "COALESCE(CAST(A.DEBIT AS NUMERIC(18,2)),0) AS MCC_VALORDEBITO, "
        "COALESCE(CAST(A.CREDI AS NUMERIC(18,2)),0) AS MCC_VALORCREDITO, "
        "A.DISCRI AS LCDQZV_HISTORICO, A.BALCO AS ECQZV_CODIGO, b.TAG, b.especific, A.ug AS ENT_CODIGO, "
        "SUBSTRING(A.codlo FROM 3 FOR 2)||'.'||");
    s += zeroUnidade ? QStringLiteral("SUBSTRING(A.codlo FROM 5 FOR 2)||'0.'||")
                     : QStringLiteral("'0'||SUBSTRING(A.codlo FROM 5 FOR 2)||'.'||");
    s += QStringLiteral("A.CDFUNCAO||'.'||A.CDSUBFUNCAO||'.'||A.CDPROGRAMA||'.'||");
    s += zeroProjeto ? QStringLiteral("SUBSTRING( A.CDPROJATIV FROM 1 FOR 1)||'0'||SUBSTRING( A.CDPROJATIV FROM 2 FOR 3)||'.'||")
                     : QStringLiteral("'0'||A.CDPROJATIV||'.'||");
    s += QStringLiteral(
        "A.CDCATEC||'.'||Coalesce(A.FONINDUSO, '0')||'.'||A.FONGRUPO||'.'||A.FONCODIGO||'.' AS DOT_CODIGORESUMIDO, "
        "COALESCE(A.FONRO, '0') AS DESTREC_CODIGO, A.GRUPO_DES AS NDESP_CODIGO, "
        "SUBSTRING(A.CDCATEC FROM 1 FOR 1) AS CTEC_CODIGO, SUBSTRING(A.CDCATEC FROM 3 FOR 1) AS NDESP_CODIGO2, "
        "SUBSTRING(A.CDCATEC FROM 5 FOR 2) AS MDAP_CODIGO, SUBSTRING(A.CDCATEC FROM 8 FOR 2) AS ELDE_CODIGO, "
        "A.CODRE AS ESPRC_CODIGO, A.CDFUNCAO AS FN_CODIGO, A.CDSUBFUNCAO AS SFN_CODIGO, A.CDPROGRAMA AS PRG_CODIGO, "
        "A.CDPROJATIV AS PRAT_NUMERO, COALESCE(A.EXERC_COMPET, CAST(:ANO AS VARCHAR(4))) AS PPA_EXERCICIO, "
        "COALESCE(A.FONINDUSO, '0') AS DRIDS_CODIGO, A.FONGRUPO AS DRGRP_CODIGO, A.FONCODIGO AS DRESP_CODIGO, "
        "A.forn_tipo, A.forn_ident AS CG_IDENTIFICACAO, A.Banco AS BCO_CODIGO, A.Agencia AS AGN_CODIGO, "
        "A.CONTA_XML AS CCBCO_NUMERO, A.CONTA_TIPO AS CCBCO_TIPO, COALESCE(A.NDOC, '0') AS NDOC, A.ANO_DOC, "
        "SUBSTRING(A.codlo FROM 3 FOR 2) AS ORG_CODIGO, SUBSTRING(A.codlo FROM 5 FOR 2) AS UNOR_CODIGO, "
        "A.GRUPO_PAT||A.CHAPA_PAT AS IMOV_MATRICULA, A.GRUPO_PAT||A.CHAPA_PAT AS MOV_NUMRP, "
        "COALESCE(A.ANO_CONTRATO, '0000') AS ANO_CONTRATO, A.CONTRATO AS CONT_NUMERO, "
        "A.CONTRATO_ADIT||'/'||A.CONTRATO_ADIT_ANO as CONT_NUMADITIVO, "
        "COALESCE(A.contrato_adit_ano, '0000') AS ANO_CONTRATO_ADIT, A.CONTRATO_TIPO AS CONT_TIPO, "
        "A.NUMCONV AS CONV_NUMERO, A.ANO_CONV, A.CONVENIO_ADIT AS CONV_NUMADITIVO, A.CONVENIO_ADIT_ANO, "
        "A.DOC_FIN AS PGTODOC_NUMDOCUMENTO, A.DOC_FIN_TIPO AS PGTODOC_TIPODOCUMENTO, A.ORDPGSEQ AS PGTO_NUMERO, "
        "A.OBRA_NUMERO AS EMPOP_CODIGO, A.OBRA_ANO AS EMPOP_ANO, "
        "COALESCE( C.COD_QZV,  A.UG ) AS COD_QZV,  A.ORGAORECEBEDOR, A.ORGAOCONCESSOR, A.BALCO, A.DESALD, "
        "A.CODDIVIDA_FUNDADA, "
        // Competence of the line's commitment: the allotment it was entered on.
        "DP.FICHA AS COMP_FICHA, EXTRACT(MONTH FROM DP.DT_INSERIR) AS COMP_MES, "
        "EXTRACT(YEAR FROM DP.DT_INSERIR) AS COMP_ANO "
        "from CONDIA_QZV A "
        "inner join CONPLA_QZV B on B.BALCO = A.BALCO "
        "left join TABEMPRESA C on C.empresa = A.UG "
        "left join DESPES P on P.PKEMP = A.PKEMP "
        "left join DESDIS DP on DP.FICHA = P.FICHA "
        " where ");
    s += p.filtro;
    if (porEntidade)
        s += QStringLiteral(" AND (A.UG = :EMPRESA) ");
    s += QStringLiteral(" ORDER BY A.SEQ_KORVEL,A.SEQUENCIA ASC");
    return s;
}

} // namespace

class TLancamentoDiario : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        m_periodo = periodo(g);
        // The run's period values, as the shared lookups know them.
        if (!m_periodo.datIni.isEmpty()) {
            g.DatIni = m_periodo.datIni;
            g.DatFim = m_periodo.datFim;
        }
        g.DataLANC = m_periodo.colunaData;
        AchaDataMovimento(g);
        renumeraLancamentos(g, m_periodo);
        g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer);
        m_contaCorrente = std::make_unique<TContaCorrente>(g);
    }
    TConsulta Consulta(const TGeracao &g) const override
    {
        TConsulta c;
        c.sql = consultaPrincipal(g, m_contaCorrente ? m_periodo : periodo(g), c.params);
        c.filtroEntidade = false;
        return c;
    }
    void Linha(TRegistro &r) override;

    PeriodoDiario m_periodo;
    std::unique_ptr<TContaCorrente> m_contaCorrente;
    QString m_lancamentoAnterior;
    int m_posicao = 0;
    bool m_primeira = true;
};

void TLancamentoDiario::Linha(TRegistro &r)
{
    const QString lancamento = r("SEQ_KORVEL");
    if (m_primeira || lancamento != m_lancamentoAnterior) {
        m_posicao = 0;
        m_primeira = false;
        m_lancamentoAnterior = lancamento;
    }
    ++m_posicao;
    QString data = r("MCC_DATA");
    data.replace(QLatin1Char('.'), QLatin1Char('/'));

    const QString contaCorrente = m_contaCorrente->Monta([&r](ColunaDiario c) {
        return r.Texto(NomeColunaDiarioLatin1(c));
    });

    if (Empty(r("LCDQZV_HISTORICO")))
        r.Erro(QStringLiteral("Descrição do Lançamento \"") + r("SEQUENCIA") + QStringLiteral("\" não pode ser vazio"),
               QStringLiteral("Módulo Diario > Lançamento de Rotina > Manutenção > Procure o lançamento e insira uma "
                              "descrição."));

    r.DefineInteiro("LCDQZV_NUMLANCAMENTO", Ret(QStringLiteral("I"), lancamento, 0).toInt());
    r.DefineInteiro("LCDQZV_NumSequencial", m_posicao);
    r.Define("MCC_Data", data);
    r.Define("LCDQZV_ContaCorrente", contaCorrente);
}

void RegistraLancamentoDiario()
{
    RegistraArquivo<TLancamentoDiario>(QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV"),
                                       QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV"));
}
