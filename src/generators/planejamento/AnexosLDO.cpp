// Fiscal annexes of the budget guidelines, in the planning pieces: the
// fiscal targets (LDO_AMF_META_FISCAL), the revenue waivers and expenditure
// increases (LDO_AMF_RENUNCIA_REC_AUMEN_DES), the compensation of each
// waiver (LDO_AMF_COMPENSACAO, checked against the waiver file of the same
// run) and the contingent liabilities (LDO_ARF_PASSIVO_RISCOS). Every row
// starts with the guidelines law of the plan register. The waivers come
// from "LDORENUNCIA.XML", which the suite's planning module leaves in the
// data folder.
#include "generators/planejamento/GeradoresPlanejamento.h"

#include "generators/planejamento/PlanejamentoComum.h"

#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/RegrasLayout.h"
#include "engine/RegrasPlanejamento.h"
#include "engine/uDadosZelbo2016.h"
#include "platform/FileFinder.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

// The register's guidelines law (LEI, ANOLEI) that starts every row of the
// guidelines' fiscal annexes; the year's fiscal targets and compared targets
// in one row; the contingent liabilities.
static TConsulta ConsultaLeiLDO();
static TConsulta ConsultaLDO_AMF_META_FISCAL(const TGeracao &g);
static TConsulta ConsultaLDO_ARF_PASSIVO_RISCOS();

namespace {

const QString kRenuncia = QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES");
const QString kResolverRenuncia = QStringLiteral("Gere os 2 XMLS juntos para tentar resolver o problema. Verifique "
                                                 "tambem se foi lançado os registros no sistema de PPA/LDO.");
const QString kResolverRiscos = QStringLiteral("Menu Configurações > Lançto. Manual > 13.00 LDO - Passivo/Riscos");

// The guidelines law of the register: its number and year; none when the
// register has no base guidelines law.
struct LeiLDO {
    bool existe = false;
    QString numero, ano;
    // "00012/2015"; empty when there is none.
    QString texto() const { return existe ? Layout::NumeroLei(numero, ano) : QString(); }
};

LeiLDO leiLDO()
{
    const TConsulta c = ConsultaLeiLDO();
    QSqlQuery q = DM->Conexao.Exec(c.sql, c.params);
    LeiLDO l;
    if (q.next()) {
        l.existe = true;
        l.numero = q.value(0).toString();
        l.ano = q.value(1).toString();
    }
    return l;
}

// "LDORENUNCIA.XML" of the data folder (its name in any case); empty when
// there is none.
QString arquivoRenuncias()
{
    return FileFinder::findInDir(NativePath(CaminhoDB(QStringLiteral("D"))), QStringLiteral("LDORENUNCIA.XML"));
}

void defineTexto(ClientDataSet &ds, const char *campo, const QString &valor)
{
    ds.FieldByName(QLatin1String(campo)).SetAsString(valor);
}

void defineInteiro(ClientDataSet &ds, const char *campo, int valor) { ds.FieldByName(QLatin1String(campo)).SetAsInteger(valor); }

} // namespace

// The amount of a waiver's compensation as the planning module writes it:
// a whole number ("1500", "1.500") or an amount with a decimal comma
// ("1.500,50"), as the program's amount text; empty when it has no digit.
QString ValorDaCompensacao(const QString &compensacao)
{
    const int virgula = compensacao.lastIndexOf(QLatin1Char(','));
    const QString inteiro = AllTrim(OnlyDigit(virgula < 0 ? compensacao : compensacao.left(virgula)));
    const QString decimais = virgula < 0 ? QString() : AllTrim(OnlyDigit(compensacao.mid(virgula + 1)));
    if (inteiro.isEmpty() && decimais.isEmpty())
        return {};
    return (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) +
           (decimais.isEmpty() ? QString() : QLatin1Char(',') + decimais);
}

namespace {

// ---------------------------------------------------------------------------
// LDO_AMF_META_FISCAL

void FazerGravacaoLDO_AMF_META_FISCAL(TGeracao &g, ClientDataSet &ds, int tmf, int tvmf, const QString &valor)
{
    ds.Append();
    defineTexto(ds, "LEI_Numero", g.LEI_LDO);
    defineInteiro(ds, "TMF_Codigo", tmf);
    defineInteiro(ds, "TVMF_Codigo", tvmf);
    defineTexto(ds, "LAMF_Valor", Ret(QStringLiteral("V"), valor, 2));
    ds.Post();
    g.PassoParcial();
}

// The five target kinds, each with its nine values: the year's targets
// (value kinds 1 to 6) and the targets compared with earlier years (7 to
// 9). The year's rows of COD 1 fill every target kind.
void LDO_AMF_META_FISCAL(TGeracao &g)
{
    ClientDataSet *arquivo = AbreArquivo(g, QStringLiteral("LDO_AMF_META_FISCAL"));
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;

    const LeiLDO lei = leiLDO();
    if (lei.existe) {
        const QString digitos = OnlyDigit(lei.numero);
        if (digitos.isEmpty()) {
            g.Advertencia = false;
            g.Log(QStringLiteral("Número da Lei da LDO sem algarismos: \"") + lei.numero + QLatin1Char('"'),
                  QStringLiteral("LDO > Lei da LDO > Campo Lei e Data da Lei"), 1);
        } else {
            g.LEI_LDO = IntZero(5, digitos.toLongLong()) + QLatin1Char('/') + lei.ano;
        }
    }

    // One row: the year's targets and compared targets, null when the year
    // has none.
    const TConsulta c = ConsultaLDO_AMF_META_FISCAL(g);
    QSqlQuery metas = DM->Conexao.Exec(c.sql, c.params);
    metas.next();
    const auto valor = [&metas](int coluna) {
        return Layout::TextoValor(metas.value(coluna).toDouble());
    };
    const bool temMeta = !metas.value(QStringLiteral("TEM_META")).isNull();
    for (int tmf = 1; tmf <= 5; ++tmf)
        for (int tvmf = 1; tvmf <= 6; ++tvmf)
            FazerGravacaoLDO_AMF_META_FISCAL(g, ds, tmf, tvmf, temMeta ? valor(tvmf - 1) : QStringLiteral("0"));

    // Value kinds 7, 8 and 9 are the years 3, 2 and 1 back; without them
    // the zeros go by value kind first.
    if (!metas.value(QStringLiteral("TEM_COMPARADA")).isNull()) {
        for (int tmf = 1; tmf <= 5; ++tmf)
            for (int tvmf = 7; tvmf <= 9; ++tvmf)
                FazerGravacaoLDO_AMF_META_FISCAL(g, ds, tmf, tvmf, valor(tvmf - 1));
    } else {
        for (int tvmf = 7; tvmf <= 9; ++tvmf)
            for (int tmf = 1; tmf <= 5; ++tmf)
                FazerGravacaoLDO_AMF_META_FISCAL(g, ds, tmf, tvmf, QStringLiteral("0"));
    }

    FechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// LDO_AMF_RENUNCIA_REC_AUMEN_DES

void gravaRenuncia(TGeracao &g, ClientDataSet &ds, const QString &lei, int tipo, int sequencia, const QString &valor,
                   const QString &descricao)
{
    ds.Append();
    defineTexto(ds, "LEI_Numero", lei);
    defineInteiro(ds, "LAMFRRAD_Tipo", tipo);
    defineInteiro(ds, "LAMFRRAD_NumSequencial", sequencia);
    defineTexto(ds, "LAMFRRAD_Valor", Ret(QStringLiteral("V"), valor, 2));
    defineTexto(ds, "LAMFRRAD_Descricao", Ret(QStringLiteral("S"), descricao, 255));
    ds.Post();
    g.PassoParcial();
}

// The waivers in the order of the planning module's file (kind 1), then the
// expenditure increases, always reported without information (kind 2).
void LDO_AMF_RENUNCIA_REC_AUMEN_DES(TGeracao &g)
{
    ClientDataSet *arquivo = AbreArquivo(g, kRenuncia);
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    const QString lei = leiLDO().texto();
    const QString semInformacao = QStringLiteral("SEM INFORMAÇÃO");

    int renuncias = 0;
    const QString caminho = arquivoRenuncias();
    if (!caminho.isEmpty()) {
        ClientDataSet origem(QStringLiteral("LDORENUNCIA"));
        origem.LoadFromFile(caminho);
        for (origem.First(); !origem.Eof(); origem.Next())
            gravaRenuncia(g, ds, lei, 1, ++renuncias, origem.FieldByName(QStringLiteral("vano1")).AsString(),
                          origem.FieldByName(QStringLiteral("TRIBUTO")).AsString());
    }
    if (renuncias == 0)
        gravaRenuncia(g, ds, lei, 1, 1, QStringLiteral("0"), semInformacao);
    gravaRenuncia(g, ds, lei, 2, 1, QStringLiteral("0"), semInformacao);
    FechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// LDO_AMF_COMPENSACAO

// The compensation of every waiver, each found in the waiver file written
// before in the same run.
void LDO_AMF_COMPENSACAO(TGeracao &g)
{
    ClientDataSet *arquivo = AbreArquivo(g, QStringLiteral("LDO_AMF_COMPENSACAO"));
    if (!arquivo)
        return;
    ClientDataSet &ds = *arquivo;
    const LeiLDO leiDoRegistro = leiLDO();
    const QString lei = leiDoRegistro.texto();
    const int linhaLei = leiDoRegistro.existe ? 1 : 0;

    const QString caminho = arquivoRenuncias();
    if (!caminho.isEmpty()) {
        ClientDataSet origem(QStringLiteral("LDORENUNCIA"));
        origem.LoadFromFile(caminho);
        const bool temRenunciaDaCarga = QFileInfo::exists(g.CaminhoArquivo(kRenuncia + QStringLiteral(".XML")));
        if (origem.RecordCount() > 0 && !temRenunciaDaCarga) {
            g.Advertencia = false;
            g.Log(QStringLiteral("Arquivo ") + kRenuncia + QStringLiteral(".XML não encontrado na pasta da carga."),
                  kResolverRenuncia, linhaLei);
        } else if (origem.RecordCount() > 0) {
            g.AbreXML(kRenuncia); // read once for the whole file
            ClientDataSet &renuncias = DMZelbo2016->CdsVer2;
            QString compensacao;
            int n = 0;
            for (origem.First(); !origem.Eof(); origem.Next()) {
                ++n;
                if (!renuncias.Locate(QStringLiteral("LEI_Numero;LAMFRRAD_Tipo;lamfrrad_numSequencial"),
                                      {lei, 1, n})) {
                    g.Advertencia = false;
                    g.Log(QStringLiteral("Lançamento não encontrado no XML LDO_AMF_RENUNCIA_REC_AUMEN_DES "
                                         "(Lei/Tipo/NºSeq.: ") +
                              lei + QStringLiteral("/1/") + QString::number(n) + QLatin1Char(')'),
                          kResolverRenuncia, linhaLei);
                    continue;
                }
                const QString valor = ValorDaCompensacao(origem.FieldByName(QStringLiteral("COMPE")).AsString());
                if (valor.isEmpty()) {
                    // The previous compensation stays (the error blocks the
                    // file anyway).
                    g.Advertencia = false;
                    g.Log(QStringLiteral("O conteúdo do campo \"COMPENSAÇÃO\" deve ser preenchido ou maior que zero"),
                          QStringLiteral("Módulo PPA/LDO > Programas LDO > Dig. Anexos > Aba Renuncia Receitas > Campo "
                                         "Compensação"),
                          linhaLei);
                } else {
                    compensacao = valor;
                }
                ds.Append();
                defineTexto(ds, "LEI_Numero", lei);
                defineInteiro(ds, "LAMFRRAD_Tipo", 1);
                defineInteiro(ds, "LAMFRRAD_NumSequencial", n);
                defineInteiro(ds, "LAMFC_NumSequencial", n);
                defineTexto(ds, "LAMFC_Valor", Ret(QStringLiteral("V"), compensacao, 2));
                defineTexto(ds, "LAMFC_Descricao",
                            Ret(QStringLiteral("S"), origem.FieldByName(QStringLiteral("TRIBUTO")).AsString(), 255));
                ds.Post();
                g.PassoParcial();
            }
        }
    }
    FechaArquivo(g, ds);
}

// ---------------------------------------------------------------------------
// LDO_ARF_PASSIVO_RISCOS

class TPassivoRiscos : public TArquivoLayout {
    QString m_lei;
    QSet<QString> m_tipos; // types seen, whole
    int m_linhas = 0;

    void Prepara(TGeracao &) override { m_lei = leiLDO().texto(); }

    TConsulta Consulta(const TGeracao &) const override { return ConsultaLDO_ARF_PASSIVO_RISCOS(); }

    void Linha(TRegistro &r) override
    {
        ++m_linhas;
        r.Define("LEI_Numero", m_lei);
        if (!Empty(r("TIPO"))) {
            const QString tipo = Ret(QStringLiteral("I"), r("TIPO"), 0);
            m_tipos.insert(tipo);
            r.Define("TPC_Codigo", tipo);
        }
    }

    void Conclui(TGeracao &g) override
    {
        if (m_linhas == 0) {
            g.Advertencia = false;
            g.Log(QStringLiteral("LDO Passivo Riscos esta sem lançamento e é necessário."), kResolverRiscos, 0);
        }
        // Every type of liability of the court's table must be reported.
        for (const char *tipo : {"1", "2", "3", "4", "5", "6", "7", "8", "99"})
            if (!m_tipos.contains(QLatin1String(tipo))) {
                g.Advertencia = false;
                g.Log(QStringLiteral("LDO Passivo Riscos esta sem lançamento de TIPO \"") + QLatin1String(tipo) +
                          QStringLiteral("\" e é necessário."),
                      kResolverRiscos, 0);
            }
    }
};

} // namespace

static TConsulta ConsultaLeiLDO()
{
    // The base guidelines law of the plan register.
    return {QStringLiteral("SELECT FIRST 1 LEI, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PPA_CADASTRO "
                           "WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV' ORDER BY CODLEI"),
            {},
            false};
}

static TConsulta ConsultaLDO_AMF_META_FISCAL(const TGeracao &g)
{
    // The year's rows of COD 1 (one of each table at most) fill every
    // target kind.
    return {QStringLiteral(R"(
SELECT LM.VCRRA, LM.VCSTA, LM.VCRRB, LM.VCSTB, LM.VCRRC, LM.VCSTC,
       LC.VANO3, LC.VANO2, LC.VANO1,
       LM.COD AS TEM_META, LC.COD AS TEM_COMPARADA
  FROM RDB$DATABASE
  LEFT JOIN LDO_META LM ON LM.ANO = :ANO AND LM.COD = 1
  LEFT JOIN LDO_COMPARADA LC ON LC.ANO = :ANO AND LC.COD = 1)"),
            {{QStringLiteral("ANO"), g.Ano()}},
            false};
}

static TConsulta ConsultaLDO_ARF_PASSIVO_RISCOS()
{
    // Every row, whatever its entity or year (the table has neither).
    return {QStringLiteral("SELECT A.LEI, A.TIPO, A.PASSIVO AS LARFPR_DESCRICAOPASSIVO, A.VALOR AS LARFPR_VALOR, "
                           "A.PROVIDENCIA AS LARFPR_DESCRICAOPROVIDENCIAS FROM QZVQX_LDORISCO A ORDER BY A.CODIGO"),
            {},
            false};
}

void RegistraAnexosLDO()
{
    RegistraGerador(QStringLiteral("LDO_AMF_META_FISCAL"), &LDO_AMF_META_FISCAL);
    RegistraGerador(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES"), &LDO_AMF_RENUNCIA_REC_AUMEN_DES);
    RegistraGerador(QStringLiteral("LDO_AMF_COMPENSACAO"), &LDO_AMF_COMPENSACAO);
    RegistraArquivo<TPassivoRiscos>(QStringLiteral("LDO_ARF_PASSIVO_RISCOS"), QStringLiteral("LDO_ARF_PASSIVO_RISCOS"));
}
