// Programme and action sets of the multi-year plan and the budget guidelines
// (declared in Funcoes.h). The queries do the selecting and summing on the
// server; the merge of actions that share a key is done here.
#include "app/Funcoes.h"

#include "app/BaseDados.h"
#include "platform/ClientDataSet.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <array>

namespace {

const QString kValores[8] = {QStringLiteral("META1"), QStringLiteral("META2"), QStringLiteral("META3"),
                             QStringLiteral("META4"), QStringLiteral("ANO1"),  QStringLiteral("ANO2"),
                             QStringLiteral("ANO3"),  QStringLiteral("ANO4")};

// Date of the set ("d.m.yyyy", "/" accepted); an empty text gives no date.
QDate dataDoConjunto(const QString &data)
{
    QString t = data.trimmed();
    if (t.isEmpty())
        return {};
    t.replace(QLatin1Char('/'), QLatin1Char('.'));
    QDate d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw EConvertError::notDate(data);
    return d;
}

// Type filters of the two parts of the dated queries: base and included
// rows, or the amended ones.
void filtrosTipo(const QString &tipo, QString &t1, QString &t2)
{
    if (tipo == QLatin1String("NOVO")) {
        t1 = QStringLiteral("NV");
        t2 = QStringLiteral("IN");
    } else {
        t1 = t2 = QStringLiteral("AL");
    }
}

// Programme flag column of the module (an identifier of two fixed choices).
QString colunaModulo(const QString &modulo)
{
    return modulo == QLatin1String("PPA") ? QStringLiteral("PPA") : QStringLiteral("LDO");
}

bool temModulo(const QString &modulo)
{
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral("SELECT FIRST 1 1 FROM PPA_CADASTRO WHERE MODULO = :MODULO"),
                                   {{QStringLiteral("MODULO"), modulo}});
    return q.next();
}

// The filters of a set's query: the type filters of its two parts, the
// module's flag column and the set's date (raises on an invalid one). False
// when the module has no plan registered: the set stays empty.
bool filtrosConjunto(const QString &data, const QString &modulo, const QString &tipo, QString &t1, QString &t2,
                     QString &flag, QDate &dt)
{
    filtrosTipo(tipo, t1, t2);
    flag = colunaModulo(modulo);
    dt = dataDoConjunto(data);
    return temModulo(modulo);
}

void recria(ClientDataSet &cds)
{
    cds.Close();
    cds.ClearFields();
}

// Structure of the action set: the key columns, then ANO1..4 and META1..4,
// each with its initial, amended and final value.
void criaConjuntoAcoes(ClientDataSet &cds)
{
    recria(cds);
    cds.AddField(QStringLiteral("CODPROG"), FieldType::Integer);
    cds.AddField(QStringLiteral("CODACAO"), FieldType::Integer);
    cds.AddField(QStringLiteral("EMPRESA"), FieldType::Integer);
    cds.AddField(QStringLiteral("FUNCAO"), FieldType::String, 2);
    cds.AddField(QStringLiteral("SUBFUNCAO"), FieldType::String, 3);
    cds.AddField(QStringLiteral("TIPO_LANC"), FieldType::String, 2);
    cds.AddField(QStringLiteral("CODLEI"), FieldType::String, 20);
    cds.AddField(QStringLiteral("PROJATIV"), FieldType::String, 4);
    for (const char *grupo : {"ANO", "META"})
        for (int n = 1; n <= 4; ++n)
            for (const char *parte : {"INI", "ALT", "FIM"})
                cds.AddField(QStringLiteral("%1%2_%3").arg(QLatin1String(grupo)).arg(n).arg(QLatin1String(parte)),
                             FieldType::Float);
    cds.CreateDataSet();
}

// Query of the action rows grouped by their key, with their eight initial
// values; its values are added to params. With a date, only the actions in force
// on it.
QString consultaAcoes(const QString &flag, const QString &t1, const QString &t2, const QDate &dt, SqlParams &params)
{
    const QString grupo = QStringLiteral(
        "A.PROJATIV, A.CODLEI, A.CODACAO, A.CODPROG, A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, A.TIPO_LANC");
    QString somas;
    for (const QString &v : kValores)
        somas += QStringLiteral(", SUM(COALESCE(A.%1, 0)) AS %1").arg(v);
    auto parte = [&](const QString &t, const QString &extra) {
        return QStringLiteral("SELECT ") + grupo + somas +
               QStringLiteral(" FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                              "WHERE A.TIPO_LANC = :") +
               t + QStringLiteral(" AND P.") + flag + QStringLiteral(" = 'S'") + extra + QStringLiteral(" GROUP BY ") +
               grupo;
    };
    QString sql;
    params.push_back({QStringLiteral("T1"), t1});
    if (!dt.isValid()) {
        sql = parte(QStringLiteral("T1"), QString()) + QStringLiteral(" ORDER BY 1");
    } else {
        auto vigente = [](const QString &d1, const QString &d2) {
            return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PPA_ACAOALT X INNER JOIN PPA_CADASTRO C "
                                  "ON C.CODLEI = X.CODLEI WHERE X.CODACAO = A.CODACAO AND X.SITUACAO = 'EX' "
                                  "AND C.DTINIALT <= :") +
                   d1 +
                   QStringLiteral(") AND (A.TIPO_LANC <> 'IN' OR EXISTS (SELECT 1 FROM PPA_CADASTRO L "
                                  "WHERE L.CODLEI = A.CODLEI AND L.DTINIALT <= :") +
                   d2 + QStringLiteral("))");
        };
        // In the change mode both parts select the same amended rows; the
        // union reads each of them once.
        sql = parte(QStringLiteral("T1"), vigente(QStringLiteral("D1"), QStringLiteral("D2"))) +
              QStringLiteral(" UNION ") +
              parte(QStringLiteral("T2"), vigente(QStringLiteral("D3"), QStringLiteral("D4"))) +
              QStringLiteral(" ORDER BY 1");
        params.push_back({QStringLiteral("T2"), t2});
        for (const char *p : {"D1", "D2", "D3", "D4"})
            params.push_back({QString::fromLatin1(p), dt});
    }
    return sql;
}

// The eight values of an action, in the order of kValores.
using Valores = std::array<double, 8>;

// Amended values per action (CODACAO, CODPROG), from the amending laws in
// force on the date; none without a date.
QHash<QPair<int, int>, Valores> alteracoesAcoes(const QDate &dt)
{
    QHash<QPair<int, int>, Valores> alteracoes;
    if (dt.isValid()) {
        QString somasAlt;
        for (const QString &v : kValores)
            somasAlt += QStringLiteral(", SUM(COALESCE(X.%1, 0))").arg(v);
        QSqlQuery qa = DM->Conexao.Exec(
            QStringLiteral("SELECT X.CODACAO, X.CODPROG") + somasAlt +
                QStringLiteral(" FROM PPA_ACAOALT X INNER JOIN PPA_CADASTRO C ON C.CODLEI = X.CODLEI "
                               "WHERE X.SITUACAO = 'AL' AND C.DTINIALT <= :D GROUP BY X.CODACAO, X.CODPROG"),
            {{QStringLiteral("D"), dt}});
        while (qa.next()) {
            Valores v{};
            for (int i = 0; i < 8; ++i)
                v[size_t(i)] = qa.value(2 + i).toDouble();
            alteracoes.insert({qa.value(0).toInt(), qa.value(1).toInt()}, v);
        }
    }
    return alteracoes;
}

// Guidelines: the plan year of the guidelines and whether amounts go.
struct AnoDiretrizes {
    bool ldoZero = false;
    int slot = 0; // 1..4: plan year of the guidelines; 0: every row is used
};

AnoDiretrizes anoDiretrizes(const QString &modulo)
{
    AnoDiretrizes d;
    if (modulo == QLatin1String("LDO")) {
        QSqlQuery qp = DM->Conexao.Exec(QStringLiteral("SELECT FIRST 1 LDO_ZERO FROM PPA_PARAMETRO"));
        d.ldoZero = qp.next() && qp.value(0).toString() == QLatin1String("S");
        if (!d.ldoZero) {
            const QString campo = LDO_CAMPO(QStringLiteral("CAMPO"));
            for (int n = 1; n <= 4; ++n)
                if (campo == QStringLiteral("ANO%1").arg(n))
                    d.slot = n;
        }
    }
    return d;
}

// An action of the set: its key and its summed initial and amended values.
struct Acao {
    QVariant codprog, empresa, funcao, subfuncao, codlei, projativ;
    Valores ini{}, alt{};
};

// The action rows, with their amendments, merged by key (PROJATIV, CODLEI,
// CODPROG, EMPRESA, FUNCAO, SUBFUNCAO) in the order met; with a plan year,
// the rows with neither amount nor target in it are left out.
std::vector<Acao> juntaAcoes(const QString &sql, const SqlParams &params,
                             const QHash<QPair<int, int>, Valores> &alteracoes, bool datado, int slot)
{
    std::vector<Acao> registros;
    QHash<QString, size_t> porChave;

    QSqlQuery q = DM->Conexao.Exec(sql, params);
    while (q.next()) {
        // Columns: 0 PROJATIV, 1 CODLEI, 2 CODACAO, 3 CODPROG, 4 EMPRESA,
        // 5 FUNCAO, 6 SUBFUNCAO, 7 TIPO_LANC, 8..15 META1..4, ANO1..4.
        Valores ini{}, alt{};
        for (int i = 0; i < 8; ++i)
            ini[size_t(i)] = q.value(8 + i).toDouble();
        if (datado) {
            auto it = alteracoes.constFind({q.value(2).toInt(), q.value(3).toInt()});
            if (it != alteracoes.constEnd())
                alt = *it;
        }
        if (slot > 0) {
            const size_t meta = size_t(slot - 1), ano = size_t(4 + slot - 1);
            if (ini[ano] + alt[ano] == 0 && ini[meta] + alt[meta] == 0)
                continue;
        }
        auto texto = [&](int i) { return q.isNull(i) ? QString() : q.value(i).toString(); };
        const QString chave = texto(0) + QLatin1Char('|') + texto(1) + QLatin1Char('|') + texto(3) +
                              QLatin1Char('|') + texto(4) + QLatin1Char('|') + texto(5) + QLatin1Char('|') + texto(6);
        auto it = porChave.constFind(chave);
        if (it == porChave.constEnd()) {
            Acao r;
            auto valor = [&](int i) { return q.isNull(i) ? QVariant() : q.value(i); };
            r.projativ = valor(0);
            r.codlei = valor(1);
            r.codprog = valor(3);
            r.empresa = valor(4);
            r.funcao = valor(5);
            r.subfuncao = valor(6);
            r.ini = ini;
            r.alt = alt;
            porChave.insert(chave, registros.size());
            registros.push_back(std::move(r));
        } else {
            Acao &r = registros[*it];
            for (size_t i = 0; i < 8; ++i) {
                r.ini[i] += ini[i];
                r.alt[i] += alt[i];
            }
        }
    }
    return registros;
}

// The merged actions into the set; with LDO_ZERO every amount is zero.
void gravaAcoes(const std::vector<Acao> &registros, bool ldoZero, ClientDataSet &cds)
{
    const int iCodprog = cds.FieldIndex(QStringLiteral("CODPROG"));
    const int iEmpresa = cds.FieldIndex(QStringLiteral("EMPRESA"));
    const int iFuncao = cds.FieldIndex(QStringLiteral("FUNCAO"));
    const int iSubfuncao = cds.FieldIndex(QStringLiteral("SUBFUNCAO"));
    const int iCodlei = cds.FieldIndex(QStringLiteral("CODLEI"));
    const int iProjativ = cds.FieldIndex(QStringLiteral("PROJATIV"));
    const int iPrimeiroValor = cds.FieldIndex(QStringLiteral("ANO1_INI"));
    for (const Acao &r : registros) {
        cds.Append();
        cds.Fields(iCodprog).SetValue(r.codprog);
        cds.Fields(iEmpresa).SetValue(r.empresa);
        cds.Fields(iFuncao).SetValue(r.funcao);
        cds.Fields(iSubfuncao).SetValue(r.subfuncao);
        cds.Fields(iCodlei).SetValue(r.codlei);
        cds.Fields(iProjativ).SetValue(r.projativ);
        // Fields: ANO1..4 then META1..4, each INI, ALT, FIM; the sums hold
        // META1..4 then ANO1..4.
        int f = iPrimeiroValor;
        for (int grupo = 0; grupo < 2; ++grupo)
            for (int n = 0; n < 4; ++n) {
                const size_t i = size_t(grupo == 0 ? 4 + n : n);
                const double ini = ldoZero ? 0 : r.ini[i];
                const double alt = ldoZero ? 0 : r.alt[i];
                cds.Fields(f++).SetAsFloat(ini);
                cds.Fields(f++).SetAsFloat(alt);
                cds.Fields(f++).SetAsFloat(ldoZero ? 0 : ini + alt);
            }
        cds.Post();
    }
}

} // namespace

ClientDataSet &Programa_ppa(const QString &data, const QString &modulo, const QString &tipo, ClientDataSet &cds)
{
    recria(cds);
    cds.AddField(QStringLiteral("CODPROG"), FieldType::Integer);
    cds.AddField(QStringLiteral("CODLEI"), FieldType::Integer);
    cds.AddField(QStringLiteral("PROGRAMA"), FieldType::String, 4);
    cds.AddField(QStringLiteral("PPA"), FieldType::String, 1);
    cds.AddField(QStringLiteral("JUSTIF"), FieldType::String, 255);
    cds.AddField(QStringLiteral("LDO"), FieldType::String, 1);
    cds.AddField(QStringLiteral("CODLEI_LDO"), FieldType::Integer);
    cds.AddField(QStringLiteral("TIPO_LANC"), FieldType::String, 2);
    cds.CreateDataSet();

    QString t1, t2, flag;
    QDate dt;
    if (!filtrosConjunto(data, modulo, tipo, t1, t2, flag, dt))
        return cds;

    const QString colunas = QStringLiteral(
        "SELECT P.CODPROG, P.CODLEI, P.PROGRAMA, P.PPA, P.JUSTIF, P.LDO, P.CODLEI_LDO, P.TIPO_LANC "
        "FROM PPA_PROGRAMA P ");
    QString sql;
    SqlParams params{{QStringLiteral("T1"), t1}};
    if (!dt.isValid()) {
        sql = colunas + QStringLiteral("WHERE P.TIPO_LANC = :T1 AND P.") + flag +
              QStringLiteral(" = 'S' ORDER BY P.CODPROG");
    } else {
        auto naoExcluido = [](const QString &p) {
            return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM PPA_PROGALT X INNER JOIN PPA_CADASTRO C "
                                  "ON C.CODLEI = X.CODLEI WHERE X.CODPROG = P.CODPROG AND X.SITUACAO = 'EX' "
                                  "AND C.DTINIALT IS NOT NULL AND C.DTINIALT <= :") +
                   p + QLatin1Char(')');
        };
        // An amended programme satisfies both parts in the change mode; the
        // union lists it once.
        sql = colunas + QStringLiteral("WHERE P.TIPO_LANC = :T1 AND P.") + flag + QStringLiteral(" = 'S'") +
              naoExcluido(QStringLiteral("D1")) + QStringLiteral(" UNION ") + colunas +
              QStringLiteral("WHERE P.TIPO_LANC = :T2 AND P.") + flag +
              QStringLiteral(" = 'S' AND EXISTS (SELECT 1 FROM PPA_CADASTRO L WHERE L.CODLEI = P.CODLEI "
                             "AND L.DTINIALT <= :D2)") +
              naoExcluido(QStringLiteral("D3")) + QStringLiteral(" ORDER BY 1");
        params.push_back({QStringLiteral("T2"), t2});
        params.push_back({QStringLiteral("D1"), dt});
        params.push_back({QStringLiteral("D2"), dt});
        params.push_back({QStringLiteral("D3"), dt});
    }

    QSqlQuery q = DM->Conexao.Exec(sql, params);
    while (q.next()) {
        cds.Append();
        for (int i = 0; i < 8; ++i)
            if (!q.isNull(i))
                cds.Fields(i).SetValue(q.value(i));
        cds.Post();
    }
    cds.First();
    return cds;
}

ClientDataSet &Acoes_ppa(const QString &data, const QString &modulo, const QString &tipo, ClientDataSet &cds)
{
    criaConjuntoAcoes(cds);

    QString t1, t2, flag;
    QDate dt;
    if (!filtrosConjunto(data, modulo, tipo, t1, t2, flag, dt))
        return cds;

    SqlParams params;
    const QString sql = consultaAcoes(flag, t1, t2, dt, params);
    const QHash<QPair<int, int>, Valores> alteracoes = alteracoesAcoes(dt);
    const AnoDiretrizes diretrizes = anoDiretrizes(modulo);
    const std::vector<Acao> acoes = juntaAcoes(sql, params, alteracoes, dt.isValid(), diretrizes.slot);
    gravaAcoes(acoes, diretrizes.ldoZero, cds);
    cds.First();
    return cds;
}

QString LDO_CAMPO(const QString &campo)
{
    int lei = 0;
    int anoLdo = 1900;
    QSqlQuery q = DM->Conexao.Exec(QStringLiteral(
        "SELECT FIRST 1 CODLEI, ANOINI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO' ORDER BY CODLEI"));
    if (q.next()) {
        lei = q.value(0).toInt();
        anoLdo = q.value(1).toInt();
    }

    QString valor, meta;
    int exerc = 0;
    QSqlQuery p = DM->Conexao.Exec(QStringLiteral(
        "SELECT FIRST 1 ANOINI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA' ORDER BY CODLEI"));
    if (p.next()) {
        const int d = anoLdo - p.value(0).toInt();
        if (d >= 0 && d <= 3) {
            valor = QStringLiteral("ANO%1").arg(d + 1);
            meta = QStringLiteral("META%1").arg(d + 1);
            exerc = anoLdo;
        }
    } else {
        valor = meta = QStringLiteral("0000");
        lei = 0;
    }

    const QString c = campo.toUpper();
    if (c == QLatin1String("CAMPO"))
        return valor;
    if (c == QLatin1String("META"))
        return meta;
    if (c == QLatin1String("EXERC"))
        return QString::number(exerc);
    if (c == QLatin1String("LEI"))
        return QString::number(lei);
    return {};
}
