// The source queries of chosen generators over the large synthetic
// municipality, each against a text of it saved earlier (before a rewrite,
// say): the two run alternately, every row fetched, and their rows compared
// column by column and in order.
//
//   bench_consultas --metodos M1,M2,... [N] [--db FILE] [--entidade E] [--mes MM]
//                   [--rodadas R] [--salva DIR] [--antes DIR] [--plano] [--linhas DIR]
//
// The run is a monthly load of 2016 for month MM (default March) and
// entity E (default 1). Without --db it builds the municipality (scripts/
// make-db --scale N, default 200,000 commitments) in a temporary folder;
// with --db it works on a copy of a database built so. As at the start of
// the program, the revenue codes' hierarchy is filled first.
//   --salva DIR  writes each query with its values to DIR/<method>.sql and
//                stops;
//   --antes DIR  times the query saved in DIR/<method>.sql against the
//                generator's query now: a warming pair, then R rounds
//                (default 5) of the saved one and the current one in turn,
//                min/median/max of each (wall clock, and CPU time of the
//                process, the embedded engine's threads included) and the
//                ratio of the medians, and
//                whether both gave the same rows in the same order (amounts
//                alike to nine significant digits), or the same rows in
//                another order (how many stand elsewhere, and the first), or
//                else the first row that differs;
//   --plano      prints the plan the database chose for each query;
//   --linhas DIR writes the rows of each current query to DIR/<method>.txt,
//                one a line, the columns separated by "|".
// Without --antes it times the current queries alone.
#include "BancadaGeradores.h"
#include "MedicaoBench.h"
#include "PlanoConsulta.h"
#include "TabelasZelbo.h"

#include "engine/Arquivo.h"
#include "generators/RegistroGeradores.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlResult>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A statement and its values as the file keeps them: a line "-- :NAME =
// TYPE VALUE" per value (TYPE int, date, text, double or null), then the
// text.
void salva(const QString &arquivo, const TConsulta &c)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
        std::exit(1);
    }
    QTextStream ts(&f);
    for (const SqlParam &p : c.params) {
        const QVariant &v = p.value;
        QString tipo = QStringLiteral("text"), valor = v.toString();
        if (v.isNull())
            tipo = QStringLiteral("null");
        else if (v.typeId() == QMetaType::QDate)
            valor = v.toDate().toString(Qt::ISODate), tipo = QStringLiteral("date");
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            tipo = QStringLiteral("int");
        else if (v.typeId() == QMetaType::Double)
            tipo = QStringLiteral("double");
        ts << "-- :" << p.name << " = " << tipo << ' ' << valor << '\n';
    }
    ts << c.sql << '\n';
}

TConsulta le(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "não foi possível ler %s\n", qPrintable(arquivo));
        std::exit(1);
    }
    TConsulta c;
    QStringList texto;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linha.startsWith(QLatin1String("-- :")) && texto.isEmpty()) {
            const qsizetype igual = linha.indexOf(QLatin1String(" = "));
            const QString nome = linha.mid(4, igual - 4);
            const QString resto = linha.mid(igual + 3);
            const QString tipo = resto.section(QLatin1Char(' '), 0, 0);
            const QString valor = resto.section(QLatin1Char(' '), 1);
            QVariant v = valor;
            if (tipo == QLatin1String("null"))
                v = QVariant();
            else if (tipo == QLatin1String("date"))
                v = QDate::fromString(valor, Qt::ISODate);
            else if (tipo == QLatin1String("int"))
                v = valor.toLongLong();
            else if (tipo == QLatin1String("double"))
                v = valor.toDouble();
            c.params.push_back({nome, v});
        } else {
            texto << linha;
        }
    }
    c.sql = texto.join(QLatin1Char('\n')).trimmed();
    return c;
}

// Seconds to run and fetch, on the wall clock and of CPU; the rows, every
// column as text, in `linhas` when given.
Bench::Tempo executa(const TConsulta &c, std::vector<QStringList> *linhas, int *contagem)
{
    const Bench::Cronometro t;
    std::function<void(const QStringList &)> guarda;
    if (linhas)
        guarda = [linhas](const QStringList &l) { linhas->push_back(l); };
    *contagem = Bench::LeTudo(c.sql, c.params, guarda);
    return t.Decorrido();
}

// "min / median / max" of `v`.
QString texto(const std::vector<double> &v)
{
    const Bench::Faixa f(v);
    return QStringLiteral("%1 / %2 / %3").arg(f.minimo, 0, 'f', 3).arg(f.mediana, 0, 'f', 3).arg(f.maximo, 0, 'f', 3);
}

double mediana(const std::vector<double> &v) { return Bench::Faixa(v).mediana; }

// Two values of a column alike: the same text, or two amounts apart only in
// their last digits (a sum of floating-point values taken in another
// order), counted in `proximos`.
bool iguais(const QString &a, const QString &b, int *proximos)
{
    if (a == b)
        return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (!okA || !okB || std::fabs(x - y) > 1e-9 * std::max(1.0, std::fabs(x)))
        return false;
    ++*proximos;
    return true;
}

// Where two sets of rows first differ, empty when they are alike; the
// amounts alike but not equal in `proximos`.
QString diferenca(const std::vector<QStringList> &a, const std::vector<QStringList> &b, int *proximos)
{
    *proximos = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        bool igual = a[i].size() == b[i].size();
        for (qsizetype c = 0; igual && c < a[i].size(); ++c)
            igual = iguais(a[i][c], b[i][c], proximos);
        if (!igual)
            return QStringLiteral("row %1:\n      before %2\n      now    %3")
                .arg(i + 1)
                .arg(a[i].join(QLatin1Char('|')), b[i].join(QLatin1Char('|')));
    }
    if (a.size() != b.size())
        return QStringLiteral("%1 rows before, %2 now").arg(a.size()).arg(b.size());
    return {};
}

// The same rows in both sets but for their order: each row taken as its
// text with the amounts to nine significant digits, the two sets sorted
// and compared. The rows that stand at another place in `fora`.
bool mesmasLinhas(const std::vector<QStringList> &a, const std::vector<QStringList> &b, int *fora)
{
    if (a.size() != b.size())
        return false;
    const auto texto = [](const QStringList &linha) {
        QStringList t;
        for (const QString &c : linha) {
            bool ok = false;
            const double x = c.toDouble(&ok);
            t << (ok ? QString::number(x, 'g', 9) : c);
        }
        return t.join(QChar(0x1f));
    };
    std::vector<QString> ta, tb;
    *fora = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ta.push_back(texto(a[i]));
        tb.push_back(texto(b[i]));
        *fora += ta.back() != tb.back();
    }
    std::sort(ta.begin(), ta.end());
    std::sort(tb.begin(), tb.end());
    return ta == tb;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::Argumentos args = Bench::Argumentos::Le(app.arguments(), 5,
                                                         {QStringLiteral("--metodos"), QStringLiteral("--salva"),
                                                          QStringLiteral("--antes"), QStringLiteral("--linhas")});
    const auto opcao = [&args](const char *nome) {
        const auto it = args.opcoes.find(QLatin1String(nome));
        return it == args.opcoes.end() ? QString() : it->second;
    };
    const QStringList metodos = opcao("--metodos").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString salvaEm = opcao("--salva"), antes = opcao("--antes"), linhasEm = opcao("--linhas");
    const bool mostraPlano = args.chaves.contains(QStringLiteral("--plano"));
    if (metodos.isEmpty()) {
        std::fprintf(stderr, "uso: bench_consultas --metodos M1,M2,... [N] [--db ARQUIVO] [--entidade E] [--mes MM] "
                             "[--rodadas R] [--salva PASTA] [--antes PASTA] [--plano] [--linhas PASTA]\n");
        return 2;
    }

    QTemporaryDir prog;
    const QString root = prog.path() + QLatin1Char('/');
    if (!Bench::PreparaPrograma(root, args.banco, args.escala))
        return 1;
    Bench::Programa programa(root);
    RegistraTodosGeradores();
    InstalaTabelasZelbo();

    QTemporaryDir saida;
    TGeracao g;
    g.Inicia(Bancada::valores(saida.path(), args.mes, args.entidade), Bancada::selecao(metodos));

    try {
        for (const QString &metodo : metodos) {
            const TConsulta agora = ConsultaDoGerador(metodo, g);
            if (!salvaEm.isEmpty()) {
                QDir().mkpath(salvaEm);
                salva(salvaEm + QLatin1Char('/') + metodo + QStringLiteral(".sql"), agora);
                continue;
            }
            std::printf("\n%s\n", qPrintable(metodo));
            const bool compara = !antes.isEmpty();
            const TConsulta anterior = compara ? le(antes + QLatin1Char('/') + metodo + QStringLiteral(".sql")) : TConsulta();
            if (mostraPlano) {
                if (compara)
                    std::printf("  plan before  %s\n", qPrintable(Bench::Plano(Bench::Prepara(anterior.sql, anterior.params))));
                std::printf("  plan now     %s\n", qPrintable(Bench::Plano(Bench::Prepara(agora.sql, agora.params))));
            }
            // The first pair warms the cache and keeps the rows.
            std::vector<QStringList> linhasAntes, linhasAgora;
            int nAntes = 0, nAgora = 0;
            if (compara)
                executa(anterior, &linhasAntes, &nAntes);
            executa(agora, &linhasAgora, &nAgora);
            if (!linhasEm.isEmpty()) {
                QDir().mkpath(linhasEm);
                QFile f(linhasEm + QLatin1Char('/') + metodo + QStringLiteral(".txt"));
                f.open(QIODevice::WriteOnly | QIODevice::Text);
                for (const QStringList &l : linhasAgora)
                    f.write((l.join(QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
            }
            Bench::Serie sAntes, sAgora;
            for (int r = 0; r < args.rodadas; ++r) {
                if (compara)
                    sAntes.Mais(executa(anterior, nullptr, &nAntes));
                sAgora.Mais(executa(agora, nullptr, &nAgora));
            }
            if (compara) {
                int proximos = 0;
                const QString d = diferenca(linhasAntes, linhasAgora, &proximos);
                const QString iguais = proximos ? QStringLiteral("the same, in the same order (%1 amounts apart "
                                                                 "beyond the ninth significant digit only)")
                                                      .arg(proximos)
                                                : QStringLiteral("the same, in the same order");
                int fora = 0;
                const QString veredito =
                    d.isEmpty() ? iguais
                    : mesmasLinhas(linhasAntes, linhasAgora, &fora)
                        ? QStringLiteral("the same rows in another order (%1 at another place; amounts alike to "
                                         "nine significant digits), the first at ")
                                  .arg(fora) +
                              d
                        : QStringLiteral("DIFFER at ") + d;
                std::printf("  rows         %d before, %d now: %s\n", nAntes, nAgora, qPrintable(veredito));
                std::printf("  before s     %s (min / median / max of %d; CPU %s)\n",
                            qPrintable(texto(sAntes.Parede())), args.rodadas, qPrintable(texto(sAntes.Cpu())));
                std::printf("  now s        %s (CPU %s)\n", qPrintable(texto(sAgora.Parede())),
                            qPrintable(texto(sAgora.Cpu())));
                std::printf("  ratio        %.2f (median before / median now; CPU %.2f)\n",
                            mediana(sAntes.Parede()) / mediana(sAgora.Parede()),
                            mediana(sAntes.Cpu()) / mediana(sAgora.Cpu()));
            } else {
                std::printf("  rows         %d\n", nAgora);
                std::printf("  s            %s (min / median / max of %d; CPU %s)\n", qPrintable(texto(sAgora.Parede())),
                            args.rodadas, qPrintable(texto(sAgora.Cpu())));
            }
            std::fflush(stdout);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    g.Termina();
    return 0;
}
