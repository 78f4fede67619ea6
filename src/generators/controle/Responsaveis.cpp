// Responsible-person files of the monthly load: the persons (QZVQX_RESP)
// with activity in the month, their activity periods (QZVQX_RESPATIV) and
// the period ends, their pay (QZVQX_REMRESP) and their debt balances
// (QZVQX_RESPDIV). The asset declarations are vetoed by the court.
#include "generators/controle/ControleComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/RegrasLayout.h"
#include "engine/uDadosZelbo2016.h"

namespace {

const QString kOrigem = QStringLiteral("RESPONSAVEL");
const QString kCadastro =
    QStringLiteral("Entre no Menu Zelbo > Lançamento Manual > Menu 11 - Responsável > Cadastro de Responsáveis.");

bool semDigito(const QString &texto) { return OnlyDigit(texto).isEmpty(); }

// The court's responsible-person type as two digits ("6" and "06" alike).
bool tipoResponsavel(const QString &tipo, const char *codigo) { return StrZero(2, tipo) == QLatin1String(codigo); }

void identifica(TRegistro &r)
{
    r.g.RESP_IdentificResponsavel = r.g.ValidarRESP_IdentificResponsavel(r("IDENT"), kOrigem);
    r.Define("RESP_IdentificResponsavel", r.g.RESP_IdentificResponsavel);
}

// ---------------------------------------------------------------------------
// REMUNERACAO_RESPONSAVEL

class TRemuneracao : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        SqlParams p = Layout::ParametrosMes(g);
        p.push_back({QStringLiteral("MESREF"), g.Mes()});
        p.push_back({QStringLiteral("ANO"), g.Ano()});
        return {QStringLiteral("SELECT A.EMPRESA, A.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, "
                               "A.TIPO AS TRESP_CODIGO, A.DTVIG AS RMRESP_DATA, A.VALOR AS RMRESP_VALORSUBSIDIO "
                               "FROM QZVQX_REMRESP A WHERE A.MES = :MESREF AND A.ANO = :ANO") +
                    Layout::FiltroEntidade(g, QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY A.CODIGO"),
                p};
    }
    void Linha(TRegistro &r) override
    {
        Controle::Lei(r, QStringLiteral("REMUNERACAO"));
    }
};

// ---------------------------------------------------------------------------
// RESPONSAVEL: one record per activity row of the run with its person, so a
// person who starts and ends in the month is written twice.

class TResponsavel : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        return {QStringLiteral("SELECT ") + Controle::Identificacao(QStringLiteral("R")) +
                    QStringLiteral(", SUBSTRING(R.TIPO FROM 1 FOR 1) AS RESP_IDENTIFICTIPO, R.RG, R.FONE, R.CELULAR, "
                                   "R.EMAIL, R.CRC, B.TIPO_RESP FROM QZVQX_RESP R "
                                   "INNER JOIN QZVQX_RESPATIV B ON B.PESS_MATRICULA = R.PESS_MATRICULA WHERE ") +
                    Controle::RegraPeriodo(g, QStringLiteral("B")) +
                    QStringLiteral(" ORDER BY R.PESS_MATRICULA, B.DATA_REF, B.CODIGO"),
                Layout::ParametrosMes(g), false};
    }
    void Linha(TRegistro &r) override
    {
        const QString ident = r("IDENT");
        const QString quem = QStringLiteral(" do Responsável N.º: ") + ident;
        if (Empty(r("RESP_IDENTIFICTIPO")))
            r.Erro(QStringLiteral("O Tipo do Responsavel N.º: ") + ident + QStringLiteral(" não pode ser vazio"), kCadastro);
        identifica(r);
        if (r("RG").remove(QLatin1Char(' ')).size() != 16)
            r.Erro(QStringLiteral("O RG do Responsavel N.º: ") + ident + QStringLiteral(" não pode ser vazio ou inválido"),
                   kCadastro + QStringLiteral(" A formatação do campo \"RESP_RG\" deve ser formado como "
                                              "\"999999999/AAA-AA\", ou seja, nº do RG + barra + órgão emissor + "
                                              "traço + UF"));
        if (semDigito(r("FONE")))
            r.Erro(QStringLiteral("O Campo Telefone Fixo") + quem + QStringLiteral(" não pode ser vazio"), kCadastro);
        if (semDigito(r("CELULAR")))
            r.Erro(QStringLiteral("O Campo Telefone Celular") + quem + QStringLiteral(" não pode ser vazio"), kCadastro);
        if (Empty(r("EMAIL")))
            r.Erro(QStringLiteral("O Campo E-Mail") + quem + QStringLiteral(" não pode ser vazio"), kCadastro);
        // The accountant's CRC: type 6 of the activity row ("6" or "06").
        const QString tipo = r("TIPO_RESP").trimmed();
        const bool contador = tipo == QLatin1String("6") || tipo == QLatin1String("06");
        if (contador && semDigito(r("CRC")))
            r.Erro(QStringLiteral("O Campo Numero do CRC") + quem +
                       QStringLiteral(" não pode ser vazio para o Tipo de Responsavelo = 6 (Contador)"),
                   kCadastro);
        r.Define("RESP_NumCRC", contador ? r("CRC") : QString());
    }
};

// ---------------------------------------------------------------------------
// RESPONSAVEL_PERIODO_ATIVIDADE and its companion RESP_PERIODO_ATIVIDADE_FIM

// The activity rows of the run in a fixed order (date, key), each with its
// position among all of them: the document names number the rows, and an
// end row names the same document in both files.
TConsulta consultaPeriodo(const TGeracao &g, Controle::Atividades atividades)
{
    return {QStringLiteral("SELECT ") + Controle::Identificacao(QStringLiteral("R")) +
                QStringLiteral(", B.TIPO_RESP AS TRESP_CODIGO, B.TIPO_ATIV AS RESPPA_TIPO, B.DATA_REF AS RESPPA_DATA, "
                               "B.ORG_CODIGO, SUBSTRING(B.ORDENADOR FROM 1 FOR 1) AS RESPPA_ORDENADORDESPESA, "
                               "(SELECT COUNT(*) FROM QZVQX_RESPATIV X WHERE ") +
                Controle::RegraPeriodo(g, QStringLiteral("X")) +
                QStringLiteral(" AND (X.DATA_REF < B.DATA_REF OR (X.DATA_REF = B.DATA_REF AND X.CODIGO <= B.CODIGO))) "
                               "AS POSICAO FROM QZVQX_RESPATIV B "
                               "LEFT JOIN QZVQX_RESP R ON R.PESS_MATRICULA = B.PESS_MATRICULA WHERE ") +
                Controle::RegraPeriodo(g, QStringLiteral("B"), atividades) +
                QStringLiteral(" ORDER BY B.DATA_REF, B.CODIGO"),
            Layout::ParametrosMes(g), false};
}

// A document the row names; a warning when it is not in the load-type
// folder. Empty when the row names none.
QString documento(TRegistro &r, bool nomeia, const QString &prefixo)
{
    if (!nomeia)
        return {};
    const QString nome = Controle::NomeDocumento(r.g, prefixo, r("POSICAO"));
    if (!r.g.ExisteNaPasta(nome))
        r.Advertencia(QStringLiteral("Arquivo ") + r.g.CaminhoExibido(nome) +
                          QStringLiteral(" referente a Matricula n.º   ") + r("IDENT") + QStringLiteral(" não encontrado"),
                      QString());
    return nome;
}

// The expense authoriser's document (type 18).
QString documentoOrdenador(TRegistro &r)
{
    return documento(r,
                     r("RESPPA_ORDENADORDESPESA") == QLatin1String("S") && tipoResponsavel(r("TRESP_CODIGO"), "18"),
                     QStringLiteral("RESPPA_"));
}

class TPeriodo : public TArquivoLayout {
public:
    bool iniciado = false;

    void Prepara(TGeracao &) override { iniciado = true; }
    TConsulta Consulta(const TGeracao &g) const override
    {
        return consultaPeriodo(g, Controle::Atividades::InicioEFim);
    }
    void Linha(TRegistro &r) override
    {
        identifica(r);
        r.Define("RESPPA_NomeArqPDF", documentoOrdenador(r));
        // The work plan of a start of type 14 (its name is longer than the
        // field and is cut).
        r.Define("RESPPA_PlanoTrabalh_NomeArqPDF",
                 documento(r, r("RESPPA_TIPO") == QLatin1String("1") && tipoResponsavel(r("TRESP_CODIGO"), "14"),
                           QStringLiteral("RESPPA_PT_")));
    }
};

class TPeriodoFim : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override { return consultaPeriodo(g, Controle::Atividades::SoFim); }
    void Linha(TRegistro &r) override
    {
        identifica(r);
        documentoOrdenador(r);
    }
};

// ---------------------------------------------------------------------------
// RESPONSAVEL_SALDO_DIVIDA

class TSaldoDivida : public TArquivoLayout {
public:
    TConsulta Consulta(const TGeracao &g) const override
    {
        return {QStringLiteral("SELECT ") + Controle::Identificacao(QStringLiteral("TR")) +
                    QStringLiteral(", B.TIPO_RESP AS TRESP_CODIGO, B.TIPO_ATIV AS RESPPA_TIPO, B.DATA_REF AS RESPPA_DATA, "
                                   "B.ORG_CODIGO, A.CODIGO AS RSD_NUMSEQUENCIAL, A.DATASALDO AS RSD_DATASALDO, "
                                   "A.ORIGEM_DIVIDA AS RSD_DESCRICAOORIGEMDIVIDA, A.VALOR AS RSD_VALOR "
                                   "FROM QZVQX_RESPDIV A INNER JOIN QZVQX_RESPATIV B ON B.CODIGO = A.CODATIV "
                                   "LEFT JOIN QZVQX_RESP TR ON TR.PESS_MATRICULA = B.PESS_MATRICULA WHERE ") +
                    Layout::FiltroMes(QStringLiteral("A.DATASALDO")) + QStringLiteral(" ORDER BY A.CODIGO"),
                Layout::ParametrosMes(g), false};
    }
    void Linha(TRegistro &r) override { identifica(r); }
};

// A file the court vetoed: its list item can never be chosen, so the file
// is only accounted for.
void vetado(TGeracao &g, const QString &dataset)
{
    if (ClientDataSet *ds = AbreArquivo(g, dataset))
        FechaArquivo(g, *ds);
}

} // namespace

void RegistraResponsaveis()
{
    RegistraArquivo<TRemuneracao>(QStringLiteral("REMUNERACAO_RESPONSAVEL"), QStringLiteral("Remuneracao_Responsavel"));
    RegistraArquivo<TResponsavel>(QStringLiteral("RESPONSAVEL"), QStringLiteral("Responsavel"));
    RegistraArquivo<TSaldoDivida>(QStringLiteral("RESPONSAVEL_SALDO_DIVIDA"), QStringLiteral("Responsavel_Saldo_Divida"));
    // The end file goes with the period file: written whenever the period
    // file was started, never on its own choice.
    RegistraConsulta(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE"), [] { return std::make_unique<TPeriodo>(); });
    RegistraConsulta(QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM"), [] { return std::make_unique<TPeriodoFim>(); });
    RegistraGerador(QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE"), [](TGeracao &g) {
        TPeriodo periodo;
        GeraArquivo(g, QStringLiteral("Responsavel_Periodo_Atividade"), periodo);
        if (periodo.iniciado)
            ExecutaGerador(QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM"), g);
    });
    RegistraGerador(QStringLiteral("RESP_PERIODO_ATIVIDADE_FIM"), [](TGeracao &g) {
        TPeriodoFim fim;
        GeraArquivoVinculado(g, QStringLiteral("Resp_Periodo_Atividade_Fim"), fim);
    });
    RegistraGerador(QStringLiteral("RESPONSAVEL_DECLARACAO_BEM"),
                    [](TGeracao &g) { vetado(g, QStringLiteral("Responsavel_Declaracao_Bem")); });
    RegistraGerador(QStringLiteral("DECLARACAO_BENS"), [](TGeracao &g) { vetado(g, QStringLiteral("DECLARACAO_BENS")); });
}
