// Every generator checked by what it does. Over the demonstration database,
// each registered generator writes its file alone for every load type that
// offers it (the monthly load in March), with a watcher on the engine
// (TSondaArquivo) that sees which columns its row routine asks for and which
// fields each record it writes gets. The test fails naming the file and the
// name for:
// - a field, not marked always empty ("-") in campos.tsv, that no record of
//   the file gets (neither copied from its column nor set by the routine);
// - a column the routine (or a field copied from it) asks for that its own
//   query does not return;
// - a column of the query that goes into no field and that nothing reads;
// - a run that fails, and a file no run gives a record.
// The rule for fields set on some rows only: a field counts as filled when
// at least one record of the file, over all its runs, got it (an empty
// value given by Define counts). A field some records leave empty is the
// data of those rows (an optional value, a branch of the file's rule); a
// field no record gets is one the routine never sets. So that every branch
// that sets a field is seen taken, a file with a field still unfilled after
// March runs in the other months of the monthly load; a field set only
// under a condition no run of the demonstration meets is checked over the
// file's first row with the source values that meet it (condicoes(), each
// with its reason); a file no run gives a row is checked over one row forged
// from its query's columns.
// A generator that writes its file by itself (AbreArquivo/FechaArquivo) is
// judged by the records it closes the file with: each field not marked "-"
// holds a value in one of them.
// Apart from the runs, every field name the code of a family defines is a
// field of a file of the family (a typing slip on a branch no run takes).
#include "app/BaseDados.h"
#include "engine/Arquivo.h"
#include "engine/Cadeias.h"
#include "engine/CursorSQL.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"
#include "generators/RegistroGeradores.h"
#include "platform/Exceptions.h"
#include "AmbienteGerador.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>

namespace {

QString leFontes(const QString &pasta, const QStringList &filtros)
{
    QString texto;
    QDirIterator it(pasta, filtros, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            texto += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    return texto;
}

// The names a text writes as string literals.
QSet<QString> literais(const QString &texto)
{
    static const QRegularExpression nome(QStringLiteral(R"re("([A-Za-z_][A-Za-z0-9_]*)")re"));
    QSet<QString> out;
    for (auto it = nome.globalMatch(texto); it.hasNext();)
        out.insert(it.next().captured(1));
    return out;
}

QSet<QString> maiusculas(const QSet<QString> &nomes)
{
    QSet<QString> out;
    for (const QString &n : nomes)
        out.insert(n.toUpper());
    return out;
}

// What the code of a family names.
struct Codigo {
    QSet<QString> nomes;   // every string literal, as written
    QStringList definidos; // the fields it defines by name, as written
};

const Codigo &codigoDaFamilia(const QString &familia)
{
    static std::map<QString, Codigo> cache;
    auto it = cache.find(familia);
    if (it != cache.end())
        return it->second;
    Codigo c;
    const QString texto = leFontes(QStringLiteral(QZVQX_SOURCE_DIR "/src/generators/") + familia,
                                   {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    c.nomes = literais(texto);
    static const QRegularExpression define(
        QStringLiteral(R"re(\b(?:Define|DefineInteiro|Campo)\(\s*"([^"]+)"|\b(?:DefineEmRegistro|SomaEmRegistro)\([^,]*,\s*"([^"]+)")re"));
    for (auto m = define.globalMatch(texto); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        c.definidos << (d.captured(1).isEmpty() ? d.captured(2) : d.captured(1));
    }
    return cache.emplace(familia, std::move(c)).first->second;
}

// The current-row columns the engine's lookups read by name (contract and
// covenant amendments, loan terms), upper-case.
const QSet<QString> &lidosPeloMotor()
{
    static const QSet<QString> nomes =
        maiusculas(literais(leFontes(QStringLiteral(QZVQX_SOURCE_DIR "/src/engine"), {QStringLiteral("Geracao*.cpp")})));
    return nomes;
}

// A file that can be written: some load type offers it unvetoed, or it has
// no list item of its own (a companion file).
bool escrevivel(const TLayoutArquivo &a)
{
    return a.situacao == TLayoutArquivo::Situacao::Arquivo && !a.familia.isEmpty() &&
           (a.cargas.isEmpty() || a.cargas.size() > a.cargasVetadas.size());
}

// The load types whose run may write the file: those offering it unvetoed
// (a companion file goes with a file of the monthly load).
QList<int> cargasDe(const TLayoutArquivo &a)
{
    if (a.cargas.isEmpty())
        return {Cadeias::CargaMensal};
    QList<int> out;
    for (int c : a.cargas)
        if (!a.cargasVetadas.contains(c))
            out << c;
    return out;
}

// The values of a run of entity 1 of load type `carga` (March for the
// monthly load, January 22 for the immediate send).
TValoresExecucao valoresDaCarga(const AmbienteGerador &a, int carga)
{
    TValoresExecucao v = a.mensal(QStringLiteral("03 - MARÇO"));
    v.TipoPasta = Cadeias::NomesCargas().value(carga);
    switch (carga) {
    case Cadeias::CargaMensal:
        break;
    case Cadeias::PecasPlanejamento:
        v.MesItem.clear();
        v.Dia = v.Mes = QStringLiteral("00");
        v.Bimestre = QStringLiteral("01");
        break;
    case Cadeias::CargaInicial:
    case Cadeias::JulgamentoContas:
        v.MesItem.clear();
        v.Dia = v.Mes = v.Bimestre = QStringLiteral("99");
        break;
    case Cadeias::EnvioImediato:
        v.MesItem.clear();
        v.DTemp = QStringLiteral("22.01.2016");
        v.Mes = QStringLiteral("01");
        v.Bimestre = QStringLiteral("01");
        break;
    default: // the four special loads
        v.MesItem.clear();
        v.Dia = v.Bimestre = QStringLiteral("99");
        v.Mes = QString::number(20 + carga - Cadeias::ContasGoverno);
        break;
    }
    return v;
}

QString nomeCarga(int carga) { return Cadeias::NomesCargas().value(carga); }

// The columns a query selects on purpose though no field takes them and the
// code reads none: the query as the file's rule writes it, where the column
// keeps rows apart (DISTINCT, GROUP BY), or selects a value the rule leaves
// out of the file (the field stays empty or the code computes it). A column
// named here that stops being one of these is reported too.
const QHash<QString, QStringList> &colunasSoDaConsulta()
{
    static const QHash<QString, QStringList> colunas = {
        {QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO.XML"),
         {"BCO_CODIGOCREDORA", "AGN_CODIGOCREDORA", "CCBCO_NUMEROCREDORA", "CCBCO_TIPOCREDORA"}},
        {QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO.XML"), {"ANUL_DESCRICAO"}},
        {QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT.XML"), {"NUMLIC_ITEM"}},
        {QStringLiteral("COMISSAO_INV_BENS_MOVEIS.XML"), {"CODIGO_COM"}},
        {QStringLiteral("COMISSAO_REAVALIACAO_BENS.XML"), {"CODIGO_COM"}},
        {QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO.XML"), {"CMF_DATAFIM"}},
        {QStringLiteral("CONVIDADO_PROC_LICIT.XML"), {"CODIF"}},
        {QStringLiteral("EMPENHO.XML"), {"CONT_TIPO"}},
        {QStringLiteral("INSCRICAO_RESTO_PAGAR.XML"), {"PKEMP"}},
        {QStringLiteral("INVENTARIO_BENS_MOVEIS.XML"), {"DTPORTARIA_COM"}},
        {QStringLiteral("ITEM_LIQUIDACAO_EMPENHO.XML"), {"ILIQ_QUANTIDADE", "ILIQ_UNIDADEMEDIDA"}},
        {QStringLiteral("ITEM_PROC_LICIT.XML"), {"NUMLIC_ITEM"}},
        {QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML"), {"IRP_QUANTIDADE", "IRP_UNIDADEMEDIDA"}},
        {QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_QZV.XML"), {"ESPECIFIC", "ENT_CODIGO", "ANO_CONTRATO_ADIT"}},
        {QStringLiteral("LIQUIDACAO_EMPENHO.XML"), {"PKEMP", "NUMSUB", "CATEC"}},
        {QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO.XML"), {"DOT_VALORORCADO"}},
        {QStringLiteral("MEMBRO_COMISSAO_PROC_LICIT.XML"), {"NOME"}},
        {QStringLiteral("MEMBRO_COMISSAO_REAVALIAC_BENS.XML"), {"DTPORTARIA_COM"}},
        {QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS.XML"), {"DTPORTARIA_COM"}},
        {QStringLiteral("MOVIMENTO_MATERIAL.XML"), {"MVMAT_UNIDADEMEDIDA"}},
        {QStringLiteral("NOTA_FISCAL.XML"), {"NTFSC_VALORDESCONTO"}},
        {QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM.XML"), {"NUMLIC_LANCE", "CODIF"}},
        {QStringLiteral("PARTICIPACAO_PROC_LICIT_LOTE.XML"), {"NUMLIC_LANCE", "CODIF"}},
        {QStringLiteral("PARTICIPANTE_PROC_LICIT.XML"), {"NUMPRO", "CODIF"}},
        {QStringLiteral("PARTICIPANTE_PROC_LICIT_CERTID.XML"), {"NUMPRO", "CODIF", "CODCRC"}},
        {QStringLiteral("RECEITA_ARRECADADA_OUTROS.XML"), {"TIPO"}},
        {QStringLiteral("RECEITA_RESSARCIMENTO.XML"), {"RR_NOMEARQPDF"}},
        {QStringLiteral("SUBCONTRATACAO_PROC_LICIT.XML"), {"NUMLIC_LANCE", "CODIF"}},
        {QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST.XML"), {"TIPO"}},
        {QStringLiteral("USO_MENSAL_VEICULO.XML"), {"UMVEIC_HORAMAQUINA"}},
    };
    return colunas;
}

// Each problem on a line of its own (a failure message is cut short), then
// their number.
void relata(const QStringList &problemas)
{
    for (const QString &p : problemas)
        qWarning("%s", qPrintable(p));
    QVERIFY2(problemas.isEmpty(), qPrintable(QString::number(problemas.size()) + QStringLiteral(" problema(s), acima")));
}

// What the watcher saw of one file written by one generator, over its runs.
struct Visto {
    bool linhas = false;         // its rows went through TRegistro
    QSet<QString> daConsulta;    // the query's columns, upper-case
    QSet<QString> lidas;         // columns asked for, upper-case
    QStringList ausentes;        // columns asked for that the query lacks
    std::vector<bool> definidos; // fields some record got
    int registros = 0;           // records written through TRegistro
    std::vector<bool> comValor;  // fields holding a value in some closed record
    int fechados = 0;            // records the file closed with
    QStringList execucoes;       // the runs that wrote it ("CARGA MENSAL (03)", "linha forjada")

    // The records of the file: those written through TRegistro, or those
    // its generator closed it with when it walks its rows by itself.
    int total() const { return linhas ? registros : fechados; }
    const std::vector<bool> &preenchidos() const { return linhas ? definidos : comValor; }
};

class Sonda : public TSondaArquivo {
public:
    std::map<QString, Visto> vistos; // by dataset, for the run being watched

    void Inicio(const TLayoutArquivo &l, const TCursorSQL &fonte) override
    {
        Visto &v = visto(l);
        v.linhas = true;
        for (int i = 0; i < fonte.FieldCount(); ++i)
            v.daConsulta.insert(fonte.FieldName(i).toUpper());
    }
    void Coluna(const TLayoutArquivo &l, const QString &coluna, bool existe) override
    {
        Visto &v = visto(l);
        v.lidas.insert(coluna.toUpper());
        if (!existe && !v.ausentes.contains(coluna))
            v.ausentes << coluna;
    }
    void Registro(const TLayoutArquivo &l, const std::vector<bool> &definidos) override
    {
        Visto &v = visto(l);
        ++v.registros;
        for (size_t i = 0; i < definidos.size(); ++i)
            if (definidos[i])
                v.definidos[i] = true;
    }
    void Fecha(const TLayoutArquivo &l, const ClientDataSet &ds) override
    {
        Visto &v = visto(l);
        for (int r = 0; r < ds.StoredRowCount(); ++r) {
            ++v.fechados;
            const std::vector<QVariant> linha = ds.StoredRow(r);
            for (size_t i = 0; i < linha.size() && i < v.comValor.size(); ++i)
                if (linha[i].isValid() && !linha[i].toString().isEmpty())
                    v.comValor[i] = true;
        }
    }

private:
    Visto &visto(const TLayoutArquivo &l)
    {
        Visto &v = vistos[l.dataset];
        v.definidos.resize(l.campos.size());
        v.comValor.resize(l.campos.size());
        return v;
    }
};

void junta(Visto &a, const Visto &b, const QString &execucao)
{
    a.linhas = a.linhas || b.linhas;
    a.daConsulta.unite(b.daConsulta);
    a.lidas.unite(b.lidas);
    for (const QString &c : b.ausentes)
        if (!a.ausentes.contains(c))
            a.ausentes << c;
    a.definidos.resize(std::max(a.definidos.size(), b.definidos.size()));
    a.comValor.resize(std::max(a.comValor.size(), b.comValor.size()));
    for (size_t i = 0; i < b.definidos.size(); ++i)
        a.definidos[i] = a.definidos[i] || b.definidos[i];
    for (size_t i = 0; i < b.comValor.size(); ++i)
        a.comValor[i] = a.comValor[i] || b.comValor[i];
    a.registros += b.registros;
    a.fechados += b.fechados;
    if (b.total() > 0)
        a.execucoes << execucao;
}

// The file in the messages, with the method when several write it.
QString nomeDoArquivo(const QString &metodo, const TLayoutArquivo &a)
{
    return a.arquivo + (a.geradores.size() > 1 ? QStringLiteral(" (") + metodo + QLatin1Char(')') : QString());
}

// What is wrong with the file `a` written by `metodo`, by what the watcher
// saw over its runs: a column read that the query lacks, no record at all,
// a field no record got, a column of the query that goes nowhere.
QStringList julga(const QString &metodo, const TLayoutArquivo &a, const Visto &v)
{
    QStringList problemas;
    const QString arquivo = nomeDoArquivo(metodo, a);
    for (const QString &c : v.ausentes)
        problemas << arquivo + QStringLiteral(": a rotina lê a coluna ") + c +
                         QStringLiteral(", que a consulta não devolve");
    if (v.total() == 0) {
        problemas << arquivo + QStringLiteral(": nenhum registro em execução alguma, nem sobre uma linha forjada");
        return problemas;
    }
    for (size_t i = 0; i < a.campos.size(); ++i)
        if (!a.campos[i].vazio && !v.preenchidos()[i])
            problemas << arquivo + QStringLiteral(": o campo ") + a.campos[i].nome +
                             QStringLiteral(" não recebe valor em registro algum (") + QString::number(v.total()) +
                             QStringLiteral(" registros de ") + v.execucoes.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!v.linhas)
        return problemas;
    // The columns that go nowhere. A column the routine reads only on a
    // branch no run takes is not seen read: one the family's code names as
    // the query returns it (upper-case) counts as read.
    QSet<QString> usadas = v.lidas;
    usadas.insert(QStringLiteral("EMPRESA"));
    usadas.unite(lidosPeloMotor());
    usadas.unite(codigoDaFamilia(a.familia).nomes);
    const QStringList soDaConsulta = colunasSoDaConsulta().value(a.arquivo);
    for (const QString &c : v.daConsulta)
        if (!usadas.contains(c) && !soDaConsulta.contains(c))
            problemas << arquivo + QStringLiteral(": a coluna ") + c +
                             QStringLiteral(" da consulta não vai a campo algum nem é lida pela rotina");
    for (const QString &c : soDaConsulta)
        if (!v.daConsulta.contains(c) || usadas.contains(c))
            problemas << arquivo + QStringLiteral(": a coluna ") + c +
                             QStringLiteral(" dada como só da consulta já não está nela sem uso");
    return problemas;
}

// One row of the query of `real`, forged from its columns: the first row
// the demonstration gives, or, when it gives none, a value of each column's
// type (1, the 15th of the run's month, "1") with EMPRESA the run's entity;
// then the columns of `troca` take the values given.
class LinhaForjada : public TArquivoLayout {
public:
    LinhaForjada(std::unique_ptr<TArquivoLayout> real, QHash<QString, QString> troca = {})
        : m_real(std::move(real)), m_troca(std::move(troca))
    {
    }
    void Prepara(TGeracao &g) override { m_real->Prepara(g); }
    TConsulta Consulta(const TGeracao &g) const override
    {
        const TConsulta c = m_real->Consulta(g);
        if (c.sql.isEmpty())
            return c;
        QSqlQuery q = DM->Conexao.Exec(c.sql, c.params);
        const QSqlRecord colunas = q.record();
        const bool real = q.next();
        const QDate dia(g.Ano().toInt(), std::clamp(g.Mes().toInt(), 1, 12), 15);
        QStringList selecionadas;
        SqlParams valores;
        for (int i = 0; i < colunas.count(); ++i) {
            const QSqlField f = colunas.field(i);
            const QString p = QStringLiteral("C%1").arg(i);
            QString tipo;
            QVariant valor = QStringLiteral("1");
            switch (f.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::Short:
                tipo = QStringLiteral("INTEGER");
                break;
            case QMetaType::LongLong:
                tipo = QStringLiteral("BIGINT");
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                tipo = QStringLiteral("DOUBLE PRECISION");
                break;
            case QMetaType::QDate:
                tipo = QStringLiteral("DATE");
                valor = dia;
                break;
            case QMetaType::QDateTime:
                tipo = QStringLiteral("TIMESTAMP");
                valor = QDateTime(dia, QTime(12, 0));
                break;
            case QMetaType::QTime:
                tipo = QStringLiteral("TIME");
                valor = QTime(12, 0);
                break;
            default:
                tipo = QStringLiteral("VARCHAR(%1)").arg(std::max<qsizetype>({f.length(), 20, real ? q.value(i).toString().size() : 0}));
                break;
            }
            if (real)
                valor = q.value(i);
            else if (f.name().compare(QLatin1String("EMPRESA"), Qt::CaseInsensitive) == 0)
                valor = g.Entidade();
            if (m_troca.contains(f.name().toUpper()))
                valor = m_troca.value(f.name().toUpper());
            selecionadas << QStringLiteral("CAST(:%1 AS %2) AS \"%3\"").arg(p, tipo, f.name());
            valores.push_back({p, valor});
        }
        return {QStringLiteral("SELECT ") + selecionadas.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE"),
                valores, c.filtroEntidade};
    }
    void Linha(TRegistro &r) override { m_real->Linha(r); }
    void Conclui(TGeracao &g) override { m_real->Conclui(g); }

private:
    std::unique_ptr<TArquivoLayout> m_real;
    QHash<QString, QString> m_troca; // upper-case column -> value
};

// A registered generator with its row routine changed: `linha` gets the
// record and the real generator (to run its routine where the case wants).
class RotinaTrocada : public TArquivoLayout {
public:
    using Linha_ = std::function<void(TRegistro &, TArquivoLayout &)>;
    RotinaTrocada(std::unique_ptr<TArquivoLayout> real, Linha_ linha) : m_real(std::move(real)), m_linha(std::move(linha)) {}
    void Prepara(TGeracao &g) override { m_real->Prepara(g); }
    TConsulta Consulta(const TGeracao &g) const override { return m_real->Consulta(g); }
    void Linha(TRegistro &r) override { m_linha(r, *m_real); }
    void Conclui(TGeracao &g) override { m_real->Conclui(g); }

private:
    std::unique_ptr<TArquivoLayout> m_real;
    Linha_ m_linha;
};

// The fields set only under a condition no run of the demonstration meets,
// each with the values of the source row that meet it: the routine runs
// over the file's first row (or a forged one) with those values.
struct Condicao {
    const char *arquivo;
    const char *campo;
    QHash<QString, QString> colunas;
    const char *porque;
};
const std::vector<Condicao> &condicoes()
{
    static const std::vector<Condicao> c = {
        {"EMPENHO.XML", "EMP_BenefAssistenciaSocial", {{"FN_CODIGO", "08"}},
         "só empenho da função assistência social"},
        {"ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML", "IRP_Quantidade", {{"DELDE_CODIGO", "01"}},
         "só item de subelemento medido"},
        {"PARTICIPACAO_PROC_LICIT_LOTE.XML", "PCPLICLOTE_Percentual", {{"TIPOVALOR", "2"}, {"VENCEDOR", "S"}},
         "só lance vencedor em percentual"},
        {"PARTICIPACAO_PROC_LICIT_LOTE.XML", "PCPLICLOTE_PercPropostaOrig", {{"TIPOVALOR", "2"}, {"VENCEDOR", "S"}},
         "só lance vencedor em percentual"},
    };
    return c;
}

} // namespace

class TstCampos : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

    // The name of a run in the messages.
    static QString execucao(int carga, const QString &mes)
    {
        return nomeCarga(carga) + (carga == Cadeias::CargaMensal ? QStringLiteral(" (") + mes.left(2) + QLatin1Char(')')
                                                                 : QString());
    }

    // Runs `metodo` alone with the values of `carga` (the monthly load in
    // `mes`), with the watcher on, or the file of `dataset` over a forged
    // row; what it saw of each file, or the failure.
    std::map<QString, Visto> executa(const QString &metodo, int carga, const QString &mes, QStringList &problemas,
                                     TArquivoLayout *forjado = nullptr, const QString &dataset = {})
    {
        Sonda sonda;
        m_a.g.Termina();
        TValoresExecucao v = valoresDaCarga(m_a, carga);
        if (carga == Cadeias::CargaMensal) {
            v = m_a.mensal(mes);
            v.TipoPasta = nomeCarga(carga);
        }
        if (!m_a.g.Inicia(v, TSelecaoArquivos::Todos(Cadeias::Itens(carga)))) {
            problemas << metodo + QStringLiteral(": a execução não começa");
            return {};
        }
        DefineSondaArquivo(&sonda);
        try {
            if (forjado)
                GeraArquivo(m_a.g, dataset, *forjado);
            else
                ExecutaGerador(metodo, m_a.g);
        } catch (const Exception &e) {
            problemas << metodo + QStringLiteral(" (") + (forjado ? QStringLiteral("linha forjada") : execucao(carga, mes)) +
                             QStringLiteral("): a geração falha: ") + e.message();
        }
        DefineSondaArquivo(nullptr);
        m_a.g.Termina();
        return sonda.vistos;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        m_a.instalaDemonstracao();
        RegistraTodosGeradores();
    }
    void cleanupTestCase() { m_a.fecha(); }

    // Every generator, by what it does: see the top of this file.
    void cadaGeradorPreencheSeusCampos()
    {
        QStringList problemas;
        // (method, dataset) -> what was seen over its runs
        std::map<std::pair<QString, QString>, Visto> vistos;
        const auto guarda = [&](const QString &metodo, const std::map<QString, Visto> &d, const QString &execucao) {
            for (const auto &[dataset, v] : d)
                junta(vistos[{metodo, dataset}], v, execucao);
        };
        // The fields of the file no record got yet, all of them while it has
        // no record.
        const auto vazios = [&](const QString &metodo, const TLayoutArquivo &a) {
            QStringList out;
            const auto it = vistos.find({metodo, a.dataset});
            const bool algum = it != vistos.end() && it->second.total() > 0;
            for (size_t i = 0; i < a.campos.size(); ++i)
                if (!a.campos[i].vazio && (!algum || !it->second.preenchidos()[i]))
                    out << a.campos[i].nome;
            return out;
        };
        const QString marco = QStringLiteral("03 - MARÇO");
        QSet<QString> condicoesUsadas;
        for (const TLayoutArquivo &a : TDMZelbo2016::Layouts()) {
            if (!escrevivel(a))
                continue;
            for (const QString &metodo : a.geradores) {
                QVERIFY2(ExisteGerador(metodo), qPrintable(metodo));
                const QList<int> cargas = cargasDe(a);
                for (int carga : cargas)
                    guarda(metodo, executa(metodo, carga, marco, problemas), execucao(carga, marco));
                // A field no record got yet: the other months of the monthly
                // load.
                if (cargas.contains(Cadeias::CargaMensal))
                    for (const QString &mes : Cadeias::ItensMeses())
                        if (mes != marco && !vazios(metodo, a).isEmpty())
                            guarda(metodo, executa(metodo, Cadeias::CargaMensal, mes, problemas),
                                   execucao(Cadeias::CargaMensal, mes));
                // Still empty: a forged row, for each field set under a
                // condition no run meets, or for a file with no row at all.
                QList<QHash<QString, QString>> forjadas;
                const QStringList faltam = vazios(metodo, a);
                for (const Condicao &c : condicoes())
                    if (a.arquivo == QLatin1String(c.arquivo) && faltam.contains(QLatin1String(c.campo))) {
                        condicoesUsadas.insert(a.arquivo + QLatin1Char('.') + QLatin1String(c.campo));
                        if (!forjadas.contains(c.colunas))
                            forjadas << c.colunas;
                    }
                const auto it = vistos.find({metodo, a.dataset});
                if (it == vistos.end() || it->second.total() == 0)
                    forjadas << QHash<QString, QString>();
                for (const QHash<QString, QString> &troca : forjadas)
                    if (std::unique_ptr<TArquivoLayout> real = CriaGerador(metodo)) {
                        LinhaForjada forjado(std::move(real), troca);
                        guarda(metodo, executa(metodo, cargas.value(0), marco, problemas, &forjado, a.dataset),
                               QStringLiteral("linha forjada"));
                    }
            }
        }
        for (const Condicao &c : condicoes())
            if (!condicoesUsadas.contains(QLatin1String(c.arquivo) + QLatin1Char('.') + QLatin1String(c.campo)))
                problemas << QLatin1String(c.arquivo) + QStringLiteral(": o campo ") + QLatin1String(c.campo) +
                                 QStringLiteral(" dado como só de uma condição (") + QLatin1String(c.porque) +
                                 QStringLiteral(") recebe valor sem ela ou não é campo do arquivo");

        QStringList forjados, proprios;
        for (const auto &[chave, v] : vistos) {
            const auto &[metodo, dataset] = chave;
            problemas << julga(metodo, *TDMZelbo2016::AchaLayout(dataset), v);
            if (v.execucoes.contains(QStringLiteral("linha forjada")))
                forjados << nomeDoArquivo(metodo, *TDMZelbo2016::AchaLayout(dataset));
            if (v.total() > 0 && !v.linhas)
                proprios << nomeDoArquivo(metodo, *TDMZelbo2016::AchaLayout(dataset));
        }
        qInfo("%zu arquivos de geradores verificados; com linha forjada: %s; pelos registros que o próprio gerador "
              "fecha: %s",
              vistos.size(), qPrintable(forjados.join(QStringLiteral(", "))), qPrintable(proprios.join(QStringLiteral(", "))));
        relata(problemas);
    }


    // The check itself, over EMPENHO_SUBFUNCAO in March with its row
    // routine changed as each case says: it names the file and the field or
    // the column, and says nothing of the routine as it is.
    void verificacaoApontaAFalha()
    {
        const QString metodo = QStringLiteral("EMPENHO_SUBFUNCAO");
        const TLayoutArquivo &a = *TDMZelbo2016::AchaLayout(QStringLiteral("Empenho_SubFuncao"));
        const QString arquivo = QStringLiteral("EMPENHO_SUBFUNCAO.XML: ");
        struct Caso {
            const char *nome;
            RotinaTrocada::Linha_ linha;
            QStringList esperados; // the start of each problem, in order
        };
        const Caso casos[] = {
            {"a rotina como é", [](TRegistro &r, TArquivoLayout &real) { real.Linha(r); }, {}},
            {"um campo que a rotina deixa sem valor",
             [](TRegistro &r, TArquivoLayout &) { r.Define("UNOR_Codigo", r("UNOR_CODIGO")); },
             {arquivo + QStringLiteral("o campo EMP_Numero não recebe valor em registro algum (2 registros de CARGA MENSAL (03))")}},
            {"nenhum registro escrito",
             [](TRegistro &r, TArquivoLayout &real) {
                 real.Linha(r);
                 r.Ignora();
             },
             {arquivo + QStringLiteral("nenhum registro em execução alguma")}},
            {"uma coluna que a consulta não devolve",
             [](TRegistro &r, TArquivoLayout &real) {
                 r("ANOEMPENH0");
                 real.Linha(r);
             },
             {arquivo + QStringLiteral("a rotina lê a coluna ANOEMPENH0, que a consulta não devolve"),
              arquivo + QStringLiteral("nenhum registro em execução alguma")}},
        };
        for (const Caso &c : casos) {
            QStringList falhas;
            RotinaTrocada trocada(CriaGerador(metodo), c.linha);
            std::map<QString, Visto> d =
                executa(metodo, Cadeias::CargaMensal, QStringLiteral("03 - MARÇO"), falhas, &trocada, a.dataset);
            Visto v;
            junta(v, d[a.dataset], execucao(Cadeias::CargaMensal, QStringLiteral("03 - MARÇO")));
            const QStringList p = julga(metodo, a, v);
            const QString visto = QLatin1String(c.nome) + QStringLiteral(":\n") + p.join(QLatin1Char('\n'));
            QVERIFY2(p.size() == c.esperados.size(), qPrintable(visto));
            if (c.esperados.isEmpty())
                QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
            for (int i = 0; i < p.size(); ++i)
                QVERIFY2(p[i].startsWith(c.esperados[i]), qPrintable(visto));
        }
    }

    // A field the code defines by name is a field of some file of its
    // family (the engine finds fields ignoring case).
    void definicoesNomeiamCampos()
    {
        std::map<QString, QSet<QString>> camposDaFamilia;
        for (const TLayoutArquivo &a : TDMZelbo2016::Layouts())
            for (const TCampoLayout &c : a.campos)
                camposDaFamilia[a.familia].insert(c.nome.trimmed().toUpper());
        QStringList problemas;
        int definidos = 0;
        for (const QString &familia : FamiliasDoPrograma())
            for (const QString &nome : codigoDaFamilia(familia).definidos) {
                ++definidos;
                if (!camposDaFamilia[familia].contains(nome.toUpper()))
                    problemas << familia + QStringLiteral(": \"") + nome +
                                     QStringLiteral("\" definido no código não é campo de arquivo algum da família");
            }
        QVERIFY(definidos > 300);
        relata(problemas);
    }
};

QTEST_GUILESS_MAIN(TstCampos)
#include "tst_campos.moc"
