// Collection files of the monthly load: RECEITA_ARRECADADA_BCO (the
// month's budget revenue collected into bank accounts, with the deduction
// revenues and the negative yields), RECEITA_ARRECADADA_OUTROS (the same in
// cash) and RECEITA_RESSARCIMENTO (reimbursements of the ledger diary with
// the PDF the court asks for). A collection is in cash when the ledger
// account of its account begins with 3111.
#include "generators/receita/GeradoresReceita.h"

#include "generators/receita/NiveisReceita.h"
#include "generators/receita/ReceitaComum.h"

#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

#include <QDate>
#include <QFileInfo>

#include <cmath>

using namespace Receita;

namespace {

const QString kCodigoIgnorado = QStringLiteral("1911.99.00.00");

// The month's receipts of the run's entity (or every entity).
QString doMes(const TGeracao &g)
{
    return QStringLiteral(" AND ") + Layout::FiltroMes(QStringLiteral("A.DTLAN")) +
           Layout::FiltroEntidade(g, QStringLiteral("B.EMPRESA"));
}

// Positive receipts of ordinary codes, negative receipts of codes beginning
// with 9.
const QString kSinal = QStringLiteral(
    "((CAST(A.VAREC AS NUMERIC(14,2)) > 0 AND B.CODRE NOT LIKE '9%') OR (B.CODRE LIKE '9%' AND A.VAREC < 0))");
// Negative receipts of the yields of 1328.
const QString kRendimentoNegativo =
    QStringLiteral("((B.CODRE LIKE '1328%') AND (CAST(A.VAREC AS NUMERIC(14,2)) < 0))");

TConsulta consultaComParametros(const QString &sql, const TGeracao &g)
{
    SqlParams p = Layout::ParametrosMes(g);
    for (const SqlParam &d : ParametrosDeducao(g))
        p.push_back(d);
    return {sql, p};
}

// The levels the sums of a grouped query X reach, met in one pass: each
// level a number L.N with the condition an X row meets to reach it and the
// code it takes there. X is read once, first (an outer join is read from
// its left), and each of its rows is repeated at every level it reaches.
class TNiveisDasSomas {
public:
    void Mais(const QString &condicao, const QString &codigo)
    {
        const int n = int(m_condicoes.size()) + 1;
        m_condicoes << QStringLiteral("(L.N = %1").arg(n) + condicao + QLatin1Char(')');
        m_codigo += QStringLiteral(" WHEN %1 THEN ").arg(n) + codigo;
    }
    // The code of the level L.N.
    QString Codigo() const { return m_codigo + QStringLiteral(" END"); }
    // " FROM (<somas>) X ... L ... WHERE L.N IS NOT NULL"
    QString De(const QString &somas) const
    {
        return QStringLiteral(" FROM (") + somas + QStringLiteral(") X LEFT JOIN (") +
               Layout::TabelaDeNumeros(int(m_condicoes.size())) + QStringLiteral(") L ON ") +
               m_condicoes.join(QStringLiteral(" OR ")) + QStringLiteral(" WHERE L.N IS NOT NULL");
    }

private:
    QStringList m_condicoes;
    QString m_codigo = QStringLiteral("CASE L.N");
};

} // namespace

// ---------------------------------------------------------------------------
// RECEITA_ARRECADADA_BCO

static TConsulta ConsultaRECEITA_ARRECADADA_BCO(const TGeracao &g)
{
    const QString conta = Layout::ColunaContaCorrente(g, QStringLiteral("C"));
    const QString tipoConta = QStringLiteral("COALESCE(C.CLASSPI, 0) || '-' || SUBSTRING(C.BALCO FROM 1 FOR 4)");

    // Budget revenue: the month's receipts into bank accounts but the
    // deduction revenues, read once and summed per day, account, revenue
    // code, source and kind (R: a negative yield of 1328; O: any other
    // receipt of the sign its code takes). Each sum then goes to the levels
    // of its court code (or its own code, when it has none), level 4 only
    // where the code's hierarchy has a level 4 of its own (N3 <> N4); a
    // yield's to 9000, 9300 and 9320.
    const QString somas = QStringLiteral("SELECT B.EMPRESA, A.DTLAN, C.BANCO, C.AGENCIA, ") + conta +
                          QStringLiteral(" AS CCBCO_NUMERO, ") + tipoConta +
                          QStringLiteral(" AS CCBCO_TIPO, COALESCE(RT.CODRE_ORIGEM, B.CODRE) AS CODIGO, ") +
                          ColunasFonte(QStringLiteral("B")) + QStringLiteral(", ") +
                          ColunaDestinoOutro(QStringLiteral("B")) + QStringLiteral(", CASE WHEN ") +
                          kRendimentoNegativo +
                          QStringLiteral(" THEN 'R' ELSE 'O' END AS ESPECIE, "
                                         "CASE WHEN RT.N3 <> RT.N4 THEN 'S' ELSE 'N' END AS N4, SUM(A.VAREC) AS VALOR "
                                         "FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                         "LEFT JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                                         "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                                         "LEFT JOIN FONRO FO ON FO.FONRO = B.FONRO "
                                         "WHERE B.EXTRA = 'N'") +
                          NaoEhDeducao(g, QStringLiteral("B.CODRE")) +
                          QStringLiteral(" AND NOT C.BALCO LIKE '3111%'") + doMes(g) + QStringLiteral(" AND (") +
                          kRendimentoNegativo + QStringLiteral(" OR (") + kSinal + QStringLiteral(" AND NOT ") +
                          kRendimentoNegativo + QStringLiteral(")) GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    TNiveisDasSomas niveis;
    for (const TNivel &n : NiveisPorPosicao(QStringLiteral("X.CODIGO")))
        niveis.Mais(QStringLiteral(" AND X.ESPECIE = 'O'") + CondicaoDoNivel(n) +
                        (n.numero == 4 ? QStringLiteral(" AND X.N4 = 'S'") : QString()),
                    n.codigo);
    for (const char *rendimento : {"9000.00.00.00", "9300.00.00.00", "9320.00.00.00"})
        niveis.Mais(QStringLiteral(" AND X.ESPECIE = 'R'"), QStringLiteral("'%1'").arg(QLatin1String(rendimento)));
    QStringList partes{
        QStringLiteral("SELECT X.EMPRESA, X.DTLAN AS RCARB_DATA, X.BANCO AS BCO_CODIGO, X.AGENCIA AS AGN_CODIGO, "
                       "X.CCBCO_NUMERO, X.CCBCO_TIPO, CAST(") +
        niveis.Codigo() +
        QStringLiteral(" AS VARCHAR(16)) AS ESPRC_CODIGO, X.DRIDS_CODIGO, X.DRGRP_CODIGO, X.DRESP_CODIGO, "
                       "X.DESTREC_CODIGO, X.DESTREC_OUTRO, SUM(X.VALOR) AS RCARB_VALBANCO") +
        niveis.De(somas) + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,L.N")};

    // Deductions: the receipts that feed a budget row's deduction, at the
    // levels of the deduction's court code.
    const QString deducoes = QStringLiteral(" FROM RECEIT A INNER JOIN RECORC_DEDUCOES RD ON RD.FICHA = A.FICHADEDUZ "
                                            "INNER JOIN RECDIS B ON B.FICHA = RD.FICHA "
                                            "LEFT JOIN RECORC RO ON RO.FICHA = RD.FICHA "
                                            "LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO "
                                            "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                                            "WHERE NOT C.BALCO LIKE '3111%'") +
                             doMes(g);
    for (const TNivel &n : NiveisPorPosicao(QStringLiteral("RD.COD_QZV")))
        partes << QStringLiteral("SELECT DISTINCT B.EMPRESA, A.DTLAN AS RCARB_DATA, C.BANCO AS BCO_CODIGO, "
                                 "C.AGENCIA AS AGN_CODIGO, ") +
                      conta + QStringLiteral(" AS CCBCO_NUMERO, ") + tipoConta + QStringLiteral(" AS CCBCO_TIPO, CAST(") +
                      n.codigo + QStringLiteral(" AS VARCHAR(16)) AS ESPRC_CODIGO, ") +
                      ColunasFonte(QStringLiteral("B")) + QStringLiteral(", ") +
                      ColunaDestinoOutro(QStringLiteral("B")) + QStringLiteral(", SUM(A.VAREC) AS RCARB_VALBANCO") +
                      deducoes + CondicaoDoNivel(n) + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12");
    // The rows of one entity, code, account and day in the order the
    // database sorts them.
    return consultaComParametros(partes.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral(" ORDER BY 1,7,3,4,5,6,2"),
                                 g);
}

class TReceitaArrecadadaBco : public TArquivoLayout {
    void Prepara(TGeracao &g) override
    {
        FazAnaliseDeducao(g);
        g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer);
    }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaRECEITA_ARRECADADA_BCO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        const QString nivel = r("ESPRC_CODIGO");
        if (nivel == kCodigoIgnorado) {
            r.Ignora();
            return;
        }
        const QString codigo = g.ProcuraReceitaManual(nivel);
        g.CCBCO_TIPO = TGeracao::AchaTipoContaContabil(r("CCBCO_TIPO"));
        const double valor = r.Valor("RCARB_VALBANCO");
        if (!CodigoDeducao(codigo) && valor < 0)
            r.Advertencia(QStringLiteral("ADVERTÊNCIA: Cód. Receita \"") + codigo + QStringLiteral("\" - Valor: \"") +
                              TextoRegional(valor, 2) + QStringLiteral("\" com valor Negativo."),
                          QStringLiteral("Este valor sera incluido como positivo e feito uma devolução em outro xml."));
        // Whatever its sign, the amount is written as it stands.
        const double escrito = std::fabs(valor);
        r.Define("ESPRC_Codigo", codigo);
        r.Define("AGN_Codigo", Layout::AgenciaBancaria(g, Ret(QStringLiteral("S"), r("AGN_CODIGO"), 10)));
        r.Define("CCBCO_Numero", Layout::ContaBancaria(g, Ret(QStringLiteral("S"), r("CCBCO_NUMERO"), 16)));
        r.Define("CCBCO_Tipo", g.CCBCO_TIPO);
        r.Define("RCARB_ValBanco", Layout::TextoValor(escrito));

        // A row whose key is in the file already (a yield and a deduction at
        // the same code, day and account; or two entities) adds its amount
        // to that row.
        const auto campo = [&r](const char *nome) { return r.Campo(nome).AsString(); };
        const QString chave =
            Chave({codigo, campo("RCARB_Data"), campo("BCO_Codigo"), campo("AGN_Codigo"), campo("CCBCO_Numero"),
                   campo("CCBCO_Tipo"), campo("DRIDS_Codigo"), campo("DRGRP_Codigo"), campo("DRESP_Codigo"),
                   campo("DESTREC_CODIGO")});
        if (const int linha = m_chaves.Linha(chave)) {
            r.SomaEmRegistro(linha, "RCARB_ValBanco", escrito);
            return;
        }
        m_chaves.Guarda(chave, r.Grava());
    }

    TChaves m_chaves;
};

// ---------------------------------------------------------------------------
// RECEITA_ARRECADADA_OUTROS

static TConsulta ConsultaRECEITA_ARRECADADA_OUTROS(const TGeracao &g)
{
    // The month's receipts in cash of the sign their code takes, read once
    // and summed per day, revenue code and source; each sum then goes to
    // the levels of its court code (or its own code). TIPO is the level.
    const QString somas = QStringLiteral("SELECT B.EMPRESA, A.DTLAN, COALESCE(RT.CODRE_ORIGEM, B.CODRE) AS CODIGO, ") +
                          ColunasFonte(QStringLiteral("B")) + QStringLiteral(", ") +
                          ColunaDestinoOutro(QStringLiteral("B")) +
                          QStringLiteral(", SUM(A.VAREC) AS VALOR FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                         "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                                         "INNER JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                                         "LEFT JOIN FONRO FO ON FO.FONRO = B.FONRO "
                                         "WHERE B.EXTRA = 'N' AND C.BALCO LIKE '3111%' AND ") +
                          kSinal + doMes(g) + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8");
    TNiveisDasSomas niveis;
    for (const TNivel &n : NiveisPorPosicao(QStringLiteral("X.CODIGO")))
        niveis.Mais(CondicaoDoNivel(n), n.codigo);
    // The rows of one code, day and level in the order the database sorts
    // them.
    const QString sql =
        QStringLiteral("SELECT * FROM (SELECT X.EMPRESA, L.N AS TIPO, X.DTLAN AS RCARB_DATA, CAST(") + niveis.Codigo() +
        QStringLiteral(" AS VARCHAR(23)) AS CODRE, X.DRIDS_CODIGO, X.DRGRP_CODIGO, X.DRESP_CODIGO, X.DESTREC_CODIGO, "
                       "X.DESTREC_OUTRO, SUM(X.VALOR) AS RCARB_VALBANCO") +
        niveis.De(somas) + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9) ORDER BY 1,4,3,2");
    return consultaComParametros(sql, g);
}

class TReceitaArrecadadaOutros : public TArquivoLayout {
    void Prepara(TGeracao &g) override { g.ArqZelbo(QStringLiteral("ESPECIFICACAO_RECEITA"), DMZelbo2016->CdsVer); }
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaRECEITA_ARRECADADA_OUTROS(g); }
    void Linha(TRegistro &r) override
    {
        const QString nivel = r("CODRE");
        if (nivel == kCodigoIgnorado) {
            r.Ignora();
            return;
        }
        const QString codigo = r.g.ProcuraReceitaManual(nivel);
        const double valor = r.Valor("RCARB_VALBANCO");
        const double escrito = CodigoDeducao(codigo) ? std::fabs(valor) : valor;
        r.Define("ESPRC_Codigo", codigo);
        r.DefineInteiro("RCARO_Tipo", 1);
        r.Define("RCARO_Valor", Layout::TextoValor(escrito));

        const auto campo = [&r](const char *nome) { return r.Campo(nome).AsString(); };
        const QString chave = Chave({codigo, campo("RCARO_Data"), QStringLiteral("1"), campo("DRIDS_Codigo"),
                                     campo("DRGRP_Codigo"), campo("DRESP_Codigo"), campo("DESTREC_CODIGO")});
        if (const int linha = m_chaves.Linha(chave)) {
            r.SomaEmRegistro(linha, "RCARO_Valor", escrito);
            return;
        }
        m_chaves.Guarda(chave, r.Grava());
    }

    TChaves m_chaves;
};

// ---------------------------------------------------------------------------
// RECEITA_RESSARCIMENTO

static TConsulta ConsultaRECEITA_RESSARCIMENTO(const TGeracao &g)
{
    // The month's last day for every row when the window asks for it, else
    // the posting date of each line.
    const QString data = g.CheckData31() ? QStringLiteral("CAST(:MCC_DATA AS DATE)") : QStringLiteral("A.DATAE");
    const QString sql =
        QStringLiteral("SELECT A.UG AS EMPRESA, CAST(SUBSTRING(A.BALCO FROM 1 FOR 11) AS VARCHAR(11)) AS ECQZV_CODIGO, ") +
        data +
        QStringLiteral(" AS MCC_DATA, "
                       "CAST(CASE WHEN A.IE IN (34) THEN '3' WHEN A.ESTORNO = 'S' THEN '6' ELSE '2' END AS VARCHAR(1)) "
                       "AS TMC_CODIGO, "
                       "'0' AS RR_NUMSEQUENCIAL, '3' AS RR_TIPORESSARCIMENTO, '' AS CG_IDENTIFICACAO, "
                       "'' AS RR_NUMPROCESSO, COALESCE(SUM(CAST(A.CREDI AS NUMERIC(18,2))), 0) AS RR_VALOR, "
                       "'' AS RR_NOMEARQPDF "
                       "FROM CONDIA_QZV A "
                       "WHERE A.IE IN (33,32,10,4,34) "
                       "AND ((A.BALCO LIKE '4192106%') OR (A.BALCO LIKE '419329951%')) AND ") +
        Layout::FiltroMes(QStringLiteral("A.DATAE")) + Layout::FiltroEntidade(g, QStringLiteral("A.UG")) +
        QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8");
    SqlParams p = Layout::ParametrosMes(g);
    if (g.CheckData31())
        p.push_back({QStringLiteral("MCC_DATA"), QDate(g.Ano().toInt(), g.Mes().toInt(), g.Dia().toInt())});
    return {sql, p};
}

class TReceitaRessarcimento : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaRECEITA_RESSARCIMENTO(g); }
    void Linha(TRegistro &r) override
    {
        TGeracao &g = r.g;
        g.VarCPFCNPJ = MascaraCnpjCpfCei(r("CG_IDENTIFICACAO"));
        const QString numero = r("RR_NUMSEQUENCIAL");
        g.VarArqPDF = QStringLiteral("RR_") + g.Ano() + g.Mes() + QLatin1Char('_') + StrZero(5, OnlyDigit(numero)) +
                      QStringLiteral(".PDF");
        // One name for every row: the folder is looked at once.
        if (m_pdf != g.VarArqPDF) {
            m_pdf = g.VarArqPDF;
            m_pdfExiste = QFileInfo::exists(g.CaminhoArquivo(m_pdf));
        }
        if (!m_pdfExiste)
            r.Advertencia(QStringLiteral("Indicativo: Crie ou altere Arquivo ") + g.VarArqPDF +
                              QStringLiteral(" confome solicitado pelo Zelbo"),
                          QStringLiteral("Lançto n.º ") + numero);
        r.Define("MCC_Data", r("MCC_DATA").replace(QLatin1Char('.'), QLatin1Char('/')));
        r.Define("CG_IDENTIFICACAO", g.VarCPFCNPJ);
        r.Define("RR_NomeArqPDF", g.VarArqPDF);
    }

    QString m_pdf;
    bool m_pdfExiste = false;
};

void RegistraArrecadacao()
{
    RegistraArquivo<TReceitaArrecadadaBco>(QStringLiteral("RECEITA_ARRECADADA_BCO"),
                                           QStringLiteral("Receita_Arrecadada_Bco"));
    RegistraArquivo<TReceitaArrecadadaOutros>(QStringLiteral("RECEITA_ARRECADADA_OUTROS"),
                                              QStringLiteral("Receita_Arrecadada_Outros"));
    RegistraArquivo<TReceitaRessarcimento>(QStringLiteral("RECEITA_RESSARCIMENTO"),
                                           QStringLiteral("RECEITA_RESSARCIMENTO"));
}
