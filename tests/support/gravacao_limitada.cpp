// Runs one writer of the program under a file-size limit: RLIMIT_FSIZE with
// SIGXFSZ ignored, so a write past the limit is cut short and the next one
// fails with EFBIG, as a full disk does. The tests of the writers start it as
// a child process and look at what is left in the folder.
//
//   gravacao_limitada LIMITE escreve TIPO CAMINHO QUANTIDADE
//       TIPO xml, binario (QUANTIDADE rows of 100 characters), log
//       (QUANTIDADE rows of the generation log), digestos (QUANTIDADE lines
//       of the digest list), ini (a value of QUANTIDADE characters);
//       prints "OK" or "ERRO<TAB>message".
//   gravacao_limitada LIMITE copia ORIGEM DESTINO
//       the copy of a document beside the layout files; same answer.
//   gravacao_limitada LIMITE gera PASTA SEMREGISTROS LINHAS...
//       a monthly run of the engine writing A1.XML, A2.XML... (one per
//       LINHAS, rows of the bank agency layout) and the digest list into
//       PASTA; prints "ERROS<TAB>n" and one "STATUS<TAB>ARQUIVO<TAB>DESCRICAO"
//       line per log row.
//   gravacao_limitada LIMITE pendura CAMINHO
//       starts writing CAMINHO (its temporary file beside it), prints
//       "GRAVANDO" and waits until its standard input ends, for the test to
//       kill it in the middle of the writing.
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Geracao.h"
#include "engine/uDadosZelbo2016.h"
#include "platform/AtomicFile.h"
#include "platform/ClientDataSet.h"
#include "platform/DigestList.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "ValoresMarco.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <QTime>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void escreve(const QString &tipo, const QString &caminho, int quantidade)
{
    if (tipo == QLatin1String("xml") || tipo == QLatin1String("binario")) {
        ClientDataSet ds;
        ds.AddField(QStringLiteral("TEXTO"), FieldType::String, 100);
        ds.AddField(QStringLiteral("NUMERO"), FieldType::Integer);
        ds.CreateDataSet();
        for (int i = 0; i < quantidade; ++i)
            ds.AppendRecord({QString(100, QLatin1Char('a' + i % 26)), i});
        ds.SaveToFile(caminho, tipo == QLatin1String("xml") ? ClientDataSet::FileFormat::Xml
                                                             : ClientDataSet::FileFormat::Binary);
    } else if (tipo == QLatin1String("log")) {
        ClientDataSet log;
        TDM::DefineCamposLog(log);
        log.CreateDataSet();
        for (int i = 0; i < quantidade; ++i)
            log.AppendRecord({QStringLiteral("ERRO"), QStringLiteral("CARGA MENSAL"), QStringLiteral("EMPENHO.XML"), i,
                              QStringLiteral("Empenho sem dotação"), QStringLiteral("Acerte o empenho"),
                              QDate(2016, 3, 31), QTime(10, 0)});
        log.SaveToFile(caminho, ClientDataSet::FileFormat::Xml);
    } else if (tipo == QLatin1String("digestos")) {
        QStringList linhas;
        for (int i = 0; i < quantidade; ++i)
            linhas << DigestLine(QStringLiteral("ARQUIVO_%1.XML").arg(i), QString(32, QLatin1Char('0')));
        WriteDigestList(caminho, linhas);
    } else if (tipo == QLatin1String("ini")) {
        IniFile(caminho).WriteString(QStringLiteral("QZVQX"), QStringLiteral("CAMINHO"),
                                     QString(quantidade, QLatin1Char('x')));
    } else {
        throw Exception(QStringLiteral("tipo desconhecido: ") + tipo);
    }
}

int gera(const QString &pasta, bool semRegistros, const QList<int> &linhas)
{
    TDM dm;
    DM = &dm;
    TDMZelbo2016 dmz;
    TValoresExecucao v = valoresDeMarco(pasta);
    v.GerarAssinatura = true;
    v.GerarSemRegistros = semRegistros;
    QStringList itens;
    for (int i = 1; i <= linhas.size(); ++i)
        itens << QStringLiteral("A%1").arg(i);
    TGeracao g;
    g.Inicia(v, TSelecaoArquivos::Todos(itens));
    for (int i = 0; i < linhas.size(); ++i) {
        g.ArqXML = itens.at(i) + QStringLiteral(".XML");
        g.VarChavePrimaria.clear();
        if (!g.CRIAR_ARQ())
            continue;
        ClientDataSet &ds = DMZelbo2016->Reinicia(QStringLiteral("Agencia"));
        for (int r = 0; r < linhas.at(i); ++r) {
            ds.Append();
            ds.FieldByName(QStringLiteral("BCO_Codigo")).SetAsString(QStringLiteral("001"));
            ds.FieldByName(QStringLiteral("AGN_Codigo")).SetAsString(QString::number(r));
            ds.Post();
        }
        g.Fecha_arq(ds.RecordCount(), ds);
    }
    g.FazHashArquivos();
    g.Termina();

    QTextStream out(stdout);
    out << "ERROS\t" << g.ErrosGeral << '\n';
    ClientDataSet &log = DM->CdsLog;
    for (int r = 0; r < log.StoredRowCount(); ++r) {
        const std::vector<QVariant> row = log.StoredRow(r);
        out << row[size_t(log.FieldIndex(QStringLiteral("STATUS")))].toString().trimmed() << '\t'
            << row[size_t(log.FieldIndex(QStringLiteral("ARQUIVO")))].toString().trimmed() << '\t'
            << row[size_t(log.FieldIndex(QStringLiteral("DESCRICAO")))].toString().trimmed() << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;

    // Past the limit a write is cut short instead of the process being
    // killed.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{rlim_t(a.at(1).toLongLong()), rlim_t(a.at(1).toLongLong())};
    if (setrlimit(RLIMIT_FSIZE, &limite) != 0) {
        std::perror("setrlimit");
        return 2;
    }

    QTextStream out(stdout);
    try {
        if (a.at(2) == QLatin1String("gera") && a.size() >= 5) {
            QList<int> linhas;
            for (int i = 5; i < a.size(); ++i)
                linhas << a.at(i).toInt();
            return gera(a.at(3), a.at(4) == QLatin1String("1"), linhas);
        }
        if (a.at(2) == QLatin1String("pendura") && a.size() == 4) {
            AtomicFile f(a.at(3));
            f.Write(QByteArrayView("<?xml version=\"1.0\""));
            out << "GRAVANDO\n";
            out.flush();
            char c;
            while (::read(STDIN_FILENO, &c, 1) > 0) {
            }
            return 0;
        }
        if (a.at(2) == QLatin1String("escreve") && a.size() == 6)
            escreve(a.at(3), a.at(4), a.at(5).toInt());
        else if (QString motivo; a.at(2) == QLatin1String("copia") && a.size() == 5) {
            if (!CopiandoArquivo(a.at(3), a.at(4), false, &motivo)) {
                out << "ERRO\t" << motivo << '\n';
                return 0;
            }
        } else {
            return 2;
        }
        out << "OK\n";
    } catch (const EInOutError &e) {
        out << "ERRO\t" << e.message() << '\n';
    }
    return 0;
}
