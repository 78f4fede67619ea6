#pragma once
// What a generator test needs: a program folder with its own copy of the
// demonstration database (built from db/), the data module connected to it,
// the layout data module, an output folder, the engine with the values of
// a run, the run of some generators, and the rows of the files they wrote
// and of the log.
#include "app/BaseDados.h"
#include "app/Caminho.h"
#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"
#include "platform/ClientDataSet.h"
#include "platform/MessageService.h"
#include "TabelasZelbo.h"
#include "TestDb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

struct AmbienteGerador {
    std::unique_ptr<TestProgramDir> prog;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDMZelbo2016> dmz;
    std::unique_ptr<QTemporaryDir> saida;
    TGeracao g;

    // A fresh copy of the database, connected; message boxes take their
    // default answer.
    void abre()
    {
        prog = std::make_unique<TestProgramDir>();
        dm = prog->makeModule();
        DM->Conexao.Open();
        dmz = std::make_unique<TDMZelbo2016>();
        saida = std::make_unique<QTemporaryDir>();
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
    }
    // The demonstration as a user has it: the court code tables, and the
    // files the suite's modules keep in the data folder of the year (plan
    // execution, revenue waivers).
    void instalaDemonstracao()
    {
        InstalaTabelasZelbo();
        const QString dados = NativePath(CaminhoDB(QStringLiteral("D")));
        const QDir demo(QStringLiteral(QZVQX_SOURCE_DIR "/data/demo"));
        for (const QString &f : demo.entryList(QDir::Files))
            QVERIFY(QFile::copy(demo.filePath(f), dados + f));
    }
    // A new empty output folder for the next test.
    void novaSaida() { saida = std::make_unique<QTemporaryDir>(); }
    void fecha()
    {
        g.Termina();
        dmz.reset();
        dm.reset();
        prog.reset();
    }

    // The values of a monthly run of 2016 for `mesItem` ("03 - MARÇO").
    TValoresExecucao mensal(const QString &mesItem, const QString &entidade = QStringLiteral("1")) const
    {
        const int mes = mesItem.left(2).toInt();
        TValoresExecucao v;
        v.Ano = QStringLiteral("2016");
        v.Mes = mesItem.left(2);
        v.Dia = QString::number(QDate(2016, mes, 1).daysInMonth());
        v.Bimestre = QStringLiteral("0") + QString::number((mes + 1) / 2);
        v.TipoPasta = QStringLiteral("CARGA MENSAL");
        v.MesItem = mesItem;
        v.Caminho = saida->path() + QLatin1Char('/');
        v.PathZelbo = QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo/");
        v.Entidade = entidade;
        return v;
    }
    // The initial load ("CARGA INICIAL").
    TValoresExecucao inicial(const QString &entidade = QStringLiteral("1")) const
    {
        TValoresExecucao v = mensal(QStringLiteral("01 - JANEIRO"), entidade);
        v.Mes = v.Dia = v.Bimestre = QStringLiteral("99");
        v.TipoPasta = QStringLiteral("CARGA INICIAL");
        v.MesItem.clear();
        return v;
    }

    // Runs `metodos` in order with every file of `arquivos` chosen.
    void executa(const QStringList &metodos, const TValoresExecucao &v, const QStringList &arquivos,
                 TObservadorGeracao *observador = nullptr)
    {
        g.Termina();
        g.SetObservador(observador);
        QVERIFY(g.Inicia(v, TSelecaoArquivos::Todos(arquivos)));
        ExecutaCadeia(metodos, g);
        g.SetObservador(nullptr);
    }

    // A file of the run's load-type folder.
    QString arquivo(const QString &nome) const { return g.CaminhoArquivo(nome); }

    // The rows of a file of the run's folder, each the values of `campos`
    // joined by "|" (every field when none is named).
    QStringList linhas(const QString &nome, const QStringList &campos = {}) const
    {
        return linhasDe(arquivo(nome), campos);
    }
    static QStringList linhasDe(const QString &caminho, const QStringList &campos = {})
    {
        bemFormado(caminho);
        ClientDataSet ds;
        ds.LoadFromFile(caminho);
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            if (campos.isEmpty())
                for (int i = 0; i < ds.FieldCount(); ++i)
                    l << ds.Fields(i).AsString();
            else
                for (const QString &c : campos)
                    l << ds.FieldByName(c).AsString();
            out << l.join(QLatin1Char('|'));
        }
        return out;
    }

    // The file is well-formed XML for a real XML parser (the program's own
    // reader is more forgiving).
    static void bemFormado(const QString &caminho)
    {
        QFile f(caminho);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(caminho));
        QXmlStreamReader xml(&f);
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(caminho + QStringLiteral(": ") + xml.errorString()));
    }

    // One column of every log row.
    static QStringList log(const char *campo)
    {
        QStringList out;
        const int i = DM->CdsLog.FieldIndex(QLatin1String(campo));
        for (int r = 0; r < DM->CdsLog.StoredRowCount(); ++r)
            out << DM->CdsLog.StoredRow(r)[size_t(i)].toString();
        return out;
    }
    // Every log row as "STATUS|DESCRICAO|RESOLVER".
    static QStringList logs()
    {
        const QStringList s = log("STATUS"), d = log("DESCRICAO"), r = log("RESOLVER");
        QStringList out;
        for (int i = 0; i < s.size(); ++i)
            out << s.at(i) + QLatin1Char('|') + d.at(i) + QLatin1Char('|') + r.at(i);
        return out;
    }
};
