// A field of a layout file is named in several places: the alias of its
// generator's query, layout/campos.tsv, and the generator's code when it
// computes the value. Over every registered generator and the demonstration
// database, each query is run for every load type whose file list offers
// the file, and the names are checked against each other, so that a name
// typed differently in one place fails here, naming the file and the name,
// rather than at a user's run:
// - every field is filled: copied from a column of the query (the column
//   campos.tsv names), or named in the code of the generator's family (a
//   computed field), or marked always empty ("-");
// - every column of a query goes somewhere: into a field, or read by the
//   family's code or by the engine's lookups (EMPRESA by the entity filter);
// - every field the code defines by name (r.Define("X"), ...) is a field of
//   a file of its family.
// The code is read as text: a name counts as used where the family's
// sources write it as a string literal ("CG_Nome"). The few generators that
// walk their own rows (the test names them) have their fields checked, not
// their query.
#include "app/BaseDados.h"
#include "engine/Arquivo.h"
#include "engine/Cadeias.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"
#include "generators/RegistroGeradores.h"
#include "platform/Exceptions.h"
#include "AmbienteGerador.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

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
    QSet<QString> nomes;       // every string literal, as written
    QStringList definidos;     // the fields it defines by name, as written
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
        {QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML"), {"ANOLEI"}},
        {QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT.XML"), {"NUMLIC_ITEM"}},
        {QStringLiteral("COMISSAO_INV_BENS_MOVEIS.XML"), {"CODIGO_COM"}},
        {QStringLiteral("COMISSAO_REAVALIACAO_BENS.XML"), {"CODIGO_COM"}},
        {QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO.XML"), {"CMF_DATAFIM"}},
        {QStringLiteral("CONVIDADO_PROC_LICIT.XML"), {"CODIF"}},
        {QStringLiteral("DECRETO.XML"), {"ANOLEI"}},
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

} // namespace

class TstCampos : public QObject {
    Q_OBJECT

    AmbienteGerador m_a;

private Q_SLOTS:
    void initTestCase()
    {
        m_a.abre();
        RegistraTodosGeradores();
    }
    void cleanupTestCase() { m_a.fecha(); }

    // Every field of a file that can be written is filled by a column of its
    // query, by its family's code, or marked always empty.
    void camposPreenchidos()
    {
        QStringList problemas;
        int verificados = 0;
        for (const TLayoutArquivo &a : TDMZelbo2016::Layouts()) {
            if (!escrevivel(a))
                continue;
            const Codigo &codigo = codigoDaFamilia(a.familia);
            for (const TCampoLayout &c : a.campos) {
                ++verificados;
                if (c.coluna.isEmpty() && !c.vazio && !codigo.nomes.contains(c.nome.trimmed()))
                    problemas << a.arquivo + QStringLiteral(": campo ") + c.nome +
                                     QStringLiteral(" sem coluna da consulta nem definição no código de ") + a.familia;
            }
        }
        QVERIFY(verificados > 1000);
        relata(problemas);
    }

    // Every query of a generator that writes its file through the engine,
    // run over the demonstration for each load type offering the file: the
    // columns its fields copy are there, and each of its columns goes into
    // a field or is read by the code.
    void colunasDasConsultas()
    {
        QStringList problemas, semConsulta;
        int consultas = 0;
        for (const TLayoutArquivo &a : TDMZelbo2016::Layouts()) {
            if (!escrevivel(a))
                continue;
            const Codigo &codigo = codigoDaFamilia(a.familia);
            QSet<QString> copiadas;
            for (const TCampoLayout &c : a.campos)
                if (!c.coluna.isEmpty())
                    copiadas.insert(c.coluna.toUpper());
            const QStringList soDaConsulta = colunasSoDaConsulta().value(a.arquivo);
            QSet<QString> soDaConsultaVistas;
            for (const QString &metodo : a.geradores) {
                QVERIFY2(ExisteGerador(metodo), qPrintable(metodo));
                for (int carga : cargasDe(a)) {
                    m_a.g.Termina();
                    QVERIFY(m_a.g.Inicia(valoresDaCarga(m_a, carga), TSelecaoArquivos()));
                    TConsulta c;
                    try {
                        c = ConsultaDoGerador(metodo, m_a.g);
                    } catch (const Exception &) {
                        // A generator that walks its own rows.
                        if (!semConsulta.contains(metodo))
                            semConsulta << metodo;
                        break;
                    }
                    if (c.sql.isEmpty())
                        continue;
                    const QString onde = a.arquivo + QStringLiteral(" (") + nomeCarga(carga) + QStringLiteral("): ");
                    QSqlRecord colunas;
                    try {
                        colunas = DM->Conexao.Exec(c.sql, c.params).record();
                    } catch (const Exception &e) {
                        problemas << onde + QStringLiteral("a consulta falha: ") + e.message();
                        continue;
                    }
                    ++consultas;
                    QSet<QString> daConsulta;
                    for (int i = 0; i < colunas.count(); ++i)
                        daConsulta.insert(colunas.fieldName(i).toUpper());
                    for (const TCampoLayout &f : a.campos)
                        if (!f.coluna.isEmpty() && !daConsulta.contains(f.coluna.toUpper()))
                            problemas << onde + QStringLiteral("campo ") + f.nome + QStringLiteral(": coluna ") +
                                             f.coluna + QStringLiteral(" ausente da consulta");
                    for (int i = 0; i < colunas.count(); ++i) {
                        const QString coluna = colunas.fieldName(i);
                        const QString m = coluna.toUpper();
                        if (copiadas.contains(m) || m == QLatin1String("EMPRESA") || codigo.nomes.contains(coluna) ||
                            codigo.nomes.contains(m) || lidosPeloMotor().contains(m))
                            continue;
                        if (soDaConsulta.contains(m)) {
                            soDaConsultaVistas.insert(m);
                            continue;
                        }
                        const QString problema = onde + QStringLiteral("coluna ") + coluna +
                                                 QStringLiteral(" da consulta não vai a campo algum nem é lida pelo código");
                        if (!problemas.contains(problema))
                            problemas << problema;
                    }
                }
            }
            for (const QString &coluna : soDaConsulta)
                if (!soDaConsultaVistas.contains(coluna))
                    problemas << a.arquivo + QStringLiteral(": coluna ") + coluna +
                                     QStringLiteral(" dada como só da consulta já não está nela sem campo");
        }
        m_a.g.Termina();
        qInfo("%d consultas; geradores que percorrem as próprias linhas: %s", consultas,
              qPrintable(semConsulta.join(QStringLiteral(", "))));
        QVERIFY(consultas > 150);
        relata(problemas);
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
