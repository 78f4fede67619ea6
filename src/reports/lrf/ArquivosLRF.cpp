#include "reports/lrf/ArquivosLRF.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <set>

namespace LRF {

Periodos PeriodosDoBimestre(int bimestre, int ano)
{
    Periodos p;
    const int mes1 = 2 * bimestre - 1, mes2 = 2 * bimestre;
    p.inicioMes1 = QDate(ano, mes1, 1);
    p.inicioMes2 = QDate(ano, mes2, 1);
    p.fimMes1 = p.inicioMes2.addDays(-1);
    p.fimMes2 = bimestre == 6 ? QDate(ano, 12, 31) : QDate(ano, mes2 + 1, 1).addDays(-1);
    return p;
}

namespace {

// ---------------------------------------------------------------------------
// Pieces of the queries

// The date windows of the sub-sums. The end of a window is bound as the
// day after it, compared with "<": a change entered on the last day with a
// time of day (DESALD.DTLAN is a timestamp) belongs to that day.
enum class Janela { Mes1, Mes2, AteFimMes1, AteFimMes2 };

// Builds one file's query: the entity filter on any column, the date
// windows, and the values the text refers to.
class Montagem {
public:
    Montagem(const Periodos &p, const QList<int> &entidades) : m_p(p), m_entidades(entidades) {}

    // " and (campo = :EMP1 or campo = :EMP2 ...)" for the chosen entities;
    // "" with none (every entity). The same values serve every alias the
    // filter is put on.
    QString filtro(const QString &campo)
    {
        if (m_entidades.isEmpty())
            return {};
        QStringList termos;
        for (int i = 0; i < m_entidades.size(); ++i)
            termos << campo + QStringLiteral(" = ") + usa(QStringLiteral("EMP%1").arg(i + 1), m_entidades.at(i));
        return QStringLiteral(" and (") + termos.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }

    // " AND coluna >= :INI1 AND coluna < :APOS1" and the like.
    QString janela(const QString &coluna, Janela j)
    {
        const bool mes1 = j == Janela::Mes1 || j == Janela::AteFimMes1;
        const bool doMes = j == Janela::Mes1 || j == Janela::Mes2;
        QString s;
        if (doMes)
            s += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") +
                 (mes1 ? usa(QStringLiteral("INI1"), m_p.inicioMes1) : usa(QStringLiteral("INI2"), m_p.inicioMes2));
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" < ") +
             (mes1 ? usa(QStringLiteral("APOS1"), m_p.fimMes1.addDays(1))
                   : usa(QStringLiteral("APOS2"), m_p.fimMes2.addDays(1)));
        return s;
    }

    Consulta consulta(const QString &sql) const { return {sql, m_params}; }

private:
    QString usa(const QString &nome, const QVariant &valor)
    {
        if (m_usados.insert(nome).second)
            m_params.push_back({nome, valor});
        return QLatin1Char(':') + nome;
    }

    Periodos m_p;
    QList<int> m_entidades;
    std::set<QString> m_usados;
    SqlParams m_params;
};

// "(SELECT SUM(expr) FROM ... WHERE cond <window> <filter>) AS NOME": a
// sub-sum of the rows of one group of the outer query.
QString subSoma(Montagem &m, const QString &soma, const QString &de, const QString &condicao, const QString &data,
                Janela j, const QString &empresa, const QString &nome)
{
    return QStringLiteral("(SELECT SUM(") + soma + QStringLiteral(") FROM ") + de + QStringLiteral(" WHERE ") +
           condicao + m.janela(data, j) + m.filtro(empresa) + QStringLiteral(") AS ") + nome;
}

// The sources of the sub-sums, each joined to the allotment or revenue card
// E (or D) it is matched on.
const QString kReceitas = QStringLiteral("RECEIT R INNER JOIN RECDIS E ON E.FICHA = R.FICHA");
const QString kAtualizacoesReceita = QStringLiteral("RECALP A INNER JOIN RECDIS E ON E.FICHA = A.FICHA");
const QString kEmpenhos = QStringLiteral("DESPES G INNER JOIN DESDIS E ON E.FICHA = G.FICHA");
QString liquidacoes(const QString &dotacao)
{
    return QStringLiteral("VIEWLIQ L INNER JOIN DESPES G ON G.PKEMP = L.PKEMP INNER JOIN DESDIS %1 ON %1.FICHA = G.FICHA")
        .arg(dotacao);
}
QString alteracoes(const QString &dotacao)
{
    return QStringLiteral("DESALD A INNER JOIN DESDIS %1 ON %1.FICHA = A.FICHA").arg(dotacao);
}

// Realised and updated revenue of one code, month by month: the receipts
// of each month and the forecast updates up to its end.
QString somasDeReceita(Montagem &m, const QString &realizado1, const QString &atualizado1,
                       const QString &realizado2, const QString &atualizado2)
{
    const QString mesmoCodigo = QStringLiteral("E.CODRE = F.CODRE");
    const QString e = QStringLiteral("E.EMPRESA");
    return subSoma(m, QStringLiteral("R.VAREC"), kReceitas, mesmoCodigo, QStringLiteral("R.DTLAN"), Janela::Mes1, e,
                   realizado1) +
           QStringLiteral(", ") +
           subSoma(m, QStringLiteral("A.VALOR"), kAtualizacoesReceita, mesmoCodigo, QStringLiteral("A.DTLAN"),
                   Janela::AteFimMes1, e, atualizado1) +
           QStringLiteral(", ") +
           subSoma(m, QStringLiteral("R.VAREC"), kReceitas, mesmoCodigo, QStringLiteral("R.DTLAN"), Janela::Mes2, e,
                   realizado2) +
           QStringLiteral(", ") +
           subSoma(m, QStringLiteral("A.VALOR"), kAtualizacoesReceita, mesmoCodigo, QStringLiteral("A.DTLAN"),
                   Janela::AteFimMes2, e, atualizado2);
}

// Committed, settled and changed amounts of the allotments E matched on
// `mesmoGrupo`, month by month; the changes in the month or up to its end.
QString somasDeDespesa(Montagem &m, const QString &mesmoGrupo, bool alteracoesAcumuladas)
{
    const QString e = QStringLiteral("E.EMPRESA");
    QStringList s;
    for (const bool primeiro : {true, false}) {
        const Janela mes = primeiro ? Janela::Mes1 : Janela::Mes2;
        const Janela atu = !alteracoesAcumuladas ? mes : primeiro ? Janela::AteFimMes1 : Janela::AteFimMes2;
        const QString n = primeiro ? QStringLiteral("1") : QStringLiteral("2");
        s << subSoma(m, QStringLiteral("G.VADEM"), kEmpenhos, mesmoGrupo, QStringLiteral("G.DATAE"), mes, e,
                     QStringLiteral("EMP_MES") + n)
          << subSoma(m, QStringLiteral("L.VADEM"), liquidacoes(QStringLiteral("E")), mesmoGrupo,
                     QStringLiteral("L.DATAE"), mes, e, QStringLiteral("LIQ_MES") + n)
          << subSoma(m, QStringLiteral("A.VALOR"), alteracoes(QStringLiteral("E")), mesmoGrupo,
                     QStringLiteral("A.DTLAN"), atu, e, QStringLiteral("ATU_MES") + n);
    }
    return s.join(QStringLiteral(", "));
}

// The health-expenditure lines of DSO_ORCD and DSA_ORCD: allotments of
// function 10 whose economic category matches one of the line's patterns.
struct LinhaSaude {
    const char *codigo;
    std::vector<const char *> categorias;
};
const std::vector<LinhaSaude> &linhasSaude()
{
    static const std::vector<LinhaSaude> t = {
        {"1.11", {"3.1.90.04%", "3.1.90.07%", "3.1.90.09%", "3.1.90.11%", "3.1.90.12%", "3.1.90.13%", "3.1.90.14%"}},
        {"1.12", {"3.1.90.01%"}},
        {"1.13", {"3.1.90.03%"}},
        {"1.20", {"3.1.90.16%", "3.1.90.17%", "3.1.90.34%"}},
        {"1.30", {"3.2.90%"}},
        {"2.10", {"4.4%"}},
        {"2.20", {"4.5%"}},
        {"2.30", {"4.6%"}},
    };
    return t;
}

// "(X.CATEC LIKE '3.1.90.01%' OR ...)" for one line.
QString categoriasDaLinha(const LinhaSaude &l, const QString &coluna)
{
    QStringList termos;
    for (const char *c : l.categorias)
        termos << coluna + QStringLiteral(" LIKE '") + QLatin1String(c) + QLatin1Char('\'');
    return QLatin1Char('(') + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString saudeNaDotacao(const LinhaSaude &l, const QString &dotacao)
{
    return dotacao + QStringLiteral(".FUNCAO = 10 AND ") + categoriasDaLinha(l, dotacao + QStringLiteral(".CATEC"));
}

// ---------------------------------------------------------------------------
// One query per file

// "SELECT F.<keys>, SUM(F.<amount>) AS <amount>, <sub-sums> FROM <table> F
// WHERE <condition> <filter> GROUP BY F.<keys>": the groups of a realised
// file, each with the sub-sums of its rows.
Consulta porGrupo(Montagem &m, const QString &tabela, const QString &condicao, const QStringList &chaves,
                  const QString &total, const QString &somas)
{
    QStringList f;
    for (const QString &c : chaves)
        f << QStringLiteral("F.") + c;
    const QString grupo = f.join(QStringLiteral(", "));
    return m.consulta(QStringLiteral("SELECT ") + grupo + QStringLiteral(", SUM(F.") + total + QStringLiteral(") AS ") +
                      total + (somas.isEmpty() ? QString() : QStringLiteral(", ") + somas) + QStringLiteral(" FROM ") +
                      tabela + QStringLiteral(" F WHERE ") + condicao + m.filtro(QStringLiteral("F.EMPRESA")) +
                      QStringLiteral(" GROUP BY ") + grupo);
}

const QString kDeducoes = QStringLiteral("F.CODRE LIKE '97%'");
const QString kReceitasSemDeducoes = QStringLiteral("SUBSTRING(F.CODRE FROM 1 FOR 1) <> '9'");
const QString kDoOrcamento = QStringLiteral("F.EXTRA = 'N'");

Consulta consultaDED_ORCD(Montagem &m)
{
    return m.consulta(QStringLiteral("SELECT CODRE, TOTOR FROM RECORC WHERE CODRE LIKE '97%'") +
                      m.filtro(QStringLiteral("RECORC.EMPRESA")));
}

// One line per deduction code, its forecast summed over the code's cards.
Consulta consultaDED_RZDA(Montagem &m)
{
    return porGrupo(m, QStringLiteral("RECDIS"), kDeducoes, {QStringLiteral("CODRE")}, QStringLiteral("TOTOR"),
                    somasDeReceita(m, QStringLiteral("MES1"), QStringLiteral("ATUALIZADO_MES1"),
                                   QStringLiteral("MES2"), QStringLiteral("ATUALIZADO_MES2")));
}

Consulta consultaDES_ORCD(Montagem &m)
{
    return m.consulta(QStringLiteral("SELECT CATEC, SUM(DOTAC) AS VALOR FROM DESDIS WHERE NOT CATEC IS NULL") +
                      m.filtro(QStringLiteral("DESDIS.EMPRESA")) + QStringLiteral(" GROUP BY CATEC"));
}

Consulta consultaDES_RZDA(Montagem &m)
{
    return porGrupo(m, QStringLiteral("DESDIS"), kDoOrcamento, {QStringLiteral("CATEC")}, QStringLiteral("DOTAC"),
                    somasDeDespesa(m, QStringLiteral("E.CATEC = F.CATEC"), false));
}

Consulta consultaDFS_ORCD(Montagem &m)
{
    return m.consulta(QStringLiteral("SELECT FUNCAO, SUBFUNCAO, SUM(DOTAC) AS VALOR FROM DESDIS WHERE EXTRA = 'N'") +
                      m.filtro(QStringLiteral("DESDIS.EMPRESA")) + QStringLiteral(" GROUP BY FUNCAO, SUBFUNCAO"));
}

Consulta consultaDFS_RZDA(Montagem &m)
{
    return porGrupo(m, QStringLiteral("DESDIS"), kDoOrcamento, {QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO")},
                    QStringLiteral("DOTAC"),
                    somasDeDespesa(m, QStringLiteral("E.FUNCAO = F.FUNCAO AND E.SUBFUNCAO = F.SUBFUNCAO"), true));
}

// "SELECT CAST('1.11' AS VARCHAR(4)) AS COD, ": the code as text of its own
// length (a literal is a fixed-length text that a UNION would pad).
QString codigoSaude(const LinhaSaude &l)
{
    return QStringLiteral("SELECT CAST('%1' AS VARCHAR(4)) AS COD, ").arg(QLatin1String(l.codigo));
}

// The allotted amount of one health line.
QString dotacaoSaude(Montagem &m, const LinhaSaude &l, const QString &alias)
{
    const QString de = alias.isEmpty() ? QStringLiteral("DESDIS") : QStringLiteral("DESDIS ") + alias;
    const QString col = alias.isEmpty() ? QStringLiteral("DESDIS") : alias;
    return QStringLiteral("(SELECT SUM(") + col + QStringLiteral(".DOTAC) FROM ") + de + QStringLiteral(" WHERE ") +
           saudeNaDotacao(l, col) + m.filtro(col + QStringLiteral(".EMPRESA")) + QStringLiteral(") AS TOTOR");
}

Consulta consultaDSO_ORCD(Montagem &m)
{
    QStringList partes;
    for (const LinhaSaude &l : linhasSaude())
        partes << codigoSaude(l) + dotacaoSaude(m, l, QString()) + QStringLiteral(" FROM CADCLI");
    return m.consulta(partes.join(QStringLiteral(" UNION ")));
}

// Settled amounts and changes of the month of each health line. The
// settlements of line 1.20 in month 2 are matched on the commitment's own
// category.
Consulta consultaDSA_ORCD(Montagem &m)
{
    const QString d = QStringLiteral("D.EMPRESA");
    QStringList partes;
    for (const LinhaSaude &l : linhasSaude()) {
        const QString naDotacao = saudeNaDotacao(l, QStringLiteral("D"));
        const QString liquidacaoMes2 = QLatin1String(l.codigo) == QLatin1String("1.20")
                                           ? QStringLiteral("D.FUNCAO = 10 AND ") +
                                                 categoriasDaLinha(l, QStringLiteral("G.CATEC"))
                                           : naDotacao;
        partes << codigoSaude(l) + dotacaoSaude(m, l, QStringLiteral("Z")) + QStringLiteral(", ") +
                      subSoma(m, QStringLiteral("L.VADEM"), liquidacoes(QStringLiteral("D")), naDotacao,
                              QStringLiteral("L.DATAE"), Janela::Mes1, d, QStringLiteral("LIQ_MES1")) +
                      QStringLiteral(", ") +
                      subSoma(m, QStringLiteral("A.VALOR"), alteracoes(QStringLiteral("D")), naDotacao,
                              QStringLiteral("A.DTLAN"), Janela::Mes1, d, QStringLiteral("ATU_MES1")) +
                      QStringLiteral(", ") +
                      subSoma(m, QStringLiteral("L.VADEM"), liquidacoes(QStringLiteral("D")), liquidacaoMes2,
                              QStringLiteral("L.DATAE"), Janela::Mes2, d, QStringLiteral("LIQ_MES2")) +
                      QStringLiteral(", ") +
                      subSoma(m, QStringLiteral("A.VALOR"), alteracoes(QStringLiteral("D")), naDotacao,
                              QStringLiteral("A.DTLAN"), Janela::Mes2, d, QStringLiteral("ATU_MES2")) +
                      QStringLiteral(" FROM CADCLI");
    }
    return m.consulta(partes.join(QStringLiteral(" UNION ")));
}

Consulta consultaREC_ORCD(Montagem &m)
{
    return porGrupo(m, QStringLiteral("RECDIS"), kReceitasSemDeducoes, {QStringLiteral("CODRE")},
                    QStringLiteral("TOTOR"), QString());
}

// The receipts and updates of the code count only the chosen entities'
// cards, as the forecast they are set against.
Consulta consultaREC_RZDA(Montagem &m)
{
    return porGrupo(m, QStringLiteral("RECDIS"), kReceitasSemDeducoes, {QStringLiteral("CODRE")},
                    QStringLiteral("TOTOR"),
                    somasDeReceita(m, QStringLiteral("REA_MES1"), QStringLiteral("ATU_MES1"),
                                   QStringLiteral("REA_MES2"), QStringLiteral("ATU_MES2")));
}

// ---------------------------------------------------------------------------
// The files

enum class Tipo { Texto, Receita, Valor };

// A field of a line: a column as text, a re-dotted revenue code, or an
// amount (one column or the sum of two), negated or not.
struct DefCampo {
    Tipo tipo;
    const char *coluna;
    const char *mais = nullptr;
    bool negativo = false;
};

struct Definicao {
    Arquivo arquivo;
    const char *nome;
    const char *rotulo;
    Consulta (*consulta)(Montagem &);
    std::vector<DefCampo> campos;
};

DefCampo texto(const char *c) { return {Tipo::Texto, c}; }
DefCampo receita(const char *c) { return {Tipo::Receita, c}; }
DefCampo valor(const char *c, const char *mais = nullptr) { return {Tipo::Valor, c, mais}; }
DefCampo menos(const char *c, const char *mais = nullptr) { return {Tipo::Valor, c, mais, true}; }

const std::vector<Definicao> &definicoes()
{
    static const std::vector<Definicao> t = {
        {Arquivo::DED_ORCD, "DED_ORCD", "Ded_orcd.txt", consultaDED_ORCD, {receita("CODRE"), menos("TOTOR")}},
        {Arquivo::DIV_RZDA, "DIV_RZDA", "Div_rzda.txt", nullptr, {}},
        {Arquivo::DED_RZDA, "DED_RZDA", "Ded_rzda.txt", consultaDED_RZDA,
         {receita("CODRE"), menos("MES1"), menos("TOTOR", "ATUALIZADO_MES1"), menos("MES2"),
          menos("TOTOR", "ATUALIZADO_MES2")}},
        {Arquivo::DES_ORCD, "DES_ORCD", "Des_orcd.txt", consultaDES_ORCD, {texto("CATEC"), valor("VALOR")}},
        {Arquivo::DES_RZDA, "DES_RZDA", "Des_rzda.txt", consultaDES_RZDA,
         {texto("CATEC"), valor("EMP_MES1"), valor("EMP_MES2"), valor("LIQ_MES1"), valor("LIQ_MES2"),
          valor("ATU_MES1"), valor("ATU_MES2")}},
        {Arquivo::DFS_ORCD, "DFS_ORCD", "Dfs_orcd.txt", consultaDFS_ORCD,
         {texto("FUNCAO"), texto("SUBFUNCAO"), valor("VALOR")}},
        {Arquivo::DFS_RZDA, "DFS_RZDA", "Dfs_rzda.txt", consultaDFS_RZDA,
         {texto("FUNCAO"), texto("SUBFUNCAO"), valor("EMP_MES1"), valor("LIQ_MES1"), valor("DOTAC", "ATU_MES1"),
          valor("EMP_MES2"), valor("LIQ_MES2"), valor("DOTAC", "ATU_MES2")}},
        {Arquivo::DPR_ORCD, "DPR_ORCD", "Dpr_orcd.txt", nullptr, {}},
        {Arquivo::DPR_RZDA, "DPR_RZDA", "Dpr_rzda.txt", nullptr, {}},
        {Arquivo::DSO_ORCD, "DSO_ORCD", "Dso_orcd.txt", consultaDSO_ORCD, {texto("COD"), valor("TOTOR")}},
        {Arquivo::DSA_ORCD, "DSA_ORCD", "Dsa_orcd.txt", consultaDSA_ORCD,
         {texto("COD"), valor("LIQ_MES1"), valor("TOTOR", "ATU_MES1"), valor("LIQ_MES2"),
          valor("TOTOR", "ATU_MES2")}},
        {Arquivo::REC_ORCD, "REC_ORCD", "Rec_orcd.txt", consultaREC_ORCD, {receita("CODRE"), valor("TOTOR")}},
        {Arquivo::REC_RZDA, "REC_RZDA", "Rec_rzda.txt", consultaREC_RZDA,
         {receita("CODRE"), valor("REA_MES1"), valor("TOTOR", "ATU_MES1"), valor("REA_MES2"),
          valor("TOTOR", "ATU_MES2")}},
    };
    return t;
}

const Definicao &definicao(Arquivo a) { return definicoes().at(size_t(a)); }

} // namespace

const std::vector<Arquivo> &TodosArquivos()
{
    static const std::vector<Arquivo> t = [] {
        std::vector<Arquivo> v;
        for (const Definicao &d : definicoes())
            v.push_back(d.arquivo);
        return v;
    }();
    return t;
}

QString NomeArquivo(Arquivo a) { return QLatin1String(definicao(a).nome) + QStringLiteral(".TXT"); }
QString RotuloArquivo(Arquivo a) { return QLatin1String(definicao(a).rotulo); }
QString NomeDaCaixa(Arquivo a) { return QStringLiteral("Check") + QLatin1String(definicao(a).nome); }
bool GeraArquivo(Arquivo a) { return definicao(a).consulta != nullptr; }

Consulta ConsultaDoArquivo(Arquivo a, const Periodos &p, const QList<int> &entidades)
{
    const Definicao &d = definicao(a);
    if (!d.consulta)
        return {};
    Montagem m(p, entidades);
    return d.consulta(m);
}

QString ReceitaPontuada(const QString &codre)
{
    return QStringList{codre.mid(0, 1), codre.mid(1, 1), codre.mid(2, 1), codre.mid(3, 1), codre.mid(5, 2),
                       codre.mid(8, 2)}
        .join(QLatin1Char('.'));
}

qint64 Dinheiro(double valor) { return std::llround(valor * 10000.0); }

QString FormataValor(qint64 dinheiro, const QLocale &local)
{
    const qint64 centavos = (std::llabs(dinheiro) + 50) / 100;
    QString s = centavos != 0 && dinheiro < 0 ? QStringLiteral("-") : QString();
    s += QString::number(centavos / 100) + local.decimalPoint() +
         QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
    return s;
}

// ---------------------------------------------------------------------------
// Lines

struct Linhas::Campo {
    Tipo tipo;
    int coluna;
    int mais;
    bool negativo;
};

Linhas::Linhas(Arquivo a, const QSqlRecord &colunas, const QLocale &local) : m_local(local)
{
    for (const DefCampo &c : definicao(a).campos)
        m_campos.push_back({c.tipo, colunas.indexOf(QLatin1String(c.coluna)),
                            c.mais ? colunas.indexOf(QLatin1String(c.mais)) : -1, c.negativo});
}

Linhas::~Linhas() = default;

QString Linhas::Linha(const QSqlQuery &linha) const
{
    QString s;
    for (const Campo &c : m_campos) {
        const QVariant v = linha.value(c.coluna);
        switch (c.tipo) {
        case Tipo::Texto:
            s += v.toString();
            break;
        case Tipo::Receita:
            s += ReceitaPontuada(v.toString());
            break;
        case Tipo::Valor: {
            qint64 total = Dinheiro(v.toDouble());
            if (c.mais >= 0)
                total += Dinheiro(linha.value(c.mais).toDouble());
            s += FormataValor(c.negativo ? -total : total, m_local);
            break;
        }
        }
        s += QLatin1Char(';');
    }
    return s;
}

} // namespace LRF
