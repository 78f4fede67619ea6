#pragma once
// An installation for the generation window: program folder with settings,
// a copy of the demonstration database, the court code tables, the main
// window started over them and the layout data module; plus helpers to run
// SQL on the copy and to read files back.
#include "app/BaseDados.h"
#include "platform/ClientDataSet.h"
#include "platform/MessageService.h"
#include "platform/PeVersion.h"
#include "peimage/PeImage.h"
#include "TestDb.h"
#include "app/ui/UPrincipalQX8.h"
#include "engine/ui/UZelbo2016.h"
#include "engine/uDadosZelbo2016.h"
#include "programa/Programa.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

struct AmbienteGeracao {
    TestProgramDir dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDMZelbo2016> dmz;
    std::unique_ptr<TFrmPrincipalQX8> principal;
    QString zelbo; // court code tables, with "/"
    QString saida; // output folder, without a closing "/"

    // `ajuste` runs on the database before the program connects.
    explicit AmbienteGeracao(const std::function<void(AmbienteGeracao &)> &ajuste = {})
    {
        dm = dir.makeModule();
        zelbo = dir.root() + QStringLiteral("QX/");
        saida = dir.root() + QStringLiteral("saida");
        QDir().mkpath(zelbo);
        QDir().mkpath(saida);
        const QDir tabelas(QStringLiteral(QZVQX_SOURCE_DIR "/data/zelbo"));
        for (const QString &f : tabelas.entryList({QStringLiteral("*.XML")}, QDir::Files))
            QFile::copy(tabelas.filePath(f), zelbo + f);
        WritePeWithVersion(dir.root() + QStringLiteral("vrimo8.exe"), {8, 0, 0, 192});
        ClientDataSet param;
        param.AddField(QStringLiteral("LOCAL_ZELBO"), FieldType::String, 255);
        param.CreateDataSet();
        param.AppendRecord({zelbo});
        param.SaveToFile(dir.root() + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
        if (ajuste)
            ajuste(*this);
        dmz = std::make_unique<TDMZelbo2016>();
        RegistraGeradoresDoPrograma();
        principal = std::make_unique<TFrmPrincipalQX8>();
        RegistraJanelasDoPrograma(*principal);
        principal->Terminar = [] {};
        QVERIFY(principal->Inicializa());
        MessageService::clearHistory();
    }

    ~AmbienteGeracao()
    {
        principal.reset();
        dmz.reset();
    }

    // The generation window as the main window's child.
    TFrmZelbo2016 *abre()
    {
        if (!principal->isVisible())
            principal->show();
        principal->AbreFilho(new TFrmZelbo2016);
        return qobject_cast<TFrmZelbo2016 *>(principal->FilhoAtivo());
    }

    // A statement on a connection of its own (the program's may be closed).
    void sql(const QString &s) const
    {
        SqlConnection c(QStringLiteral("ajuste_teste"));
        c.database = dir.root() + QStringLiteral("ARQ2016/ZUNT2016.FDB");
        c.userName = QStringLiteral("PQHHISH5");
        c.password = QStringLiteral("vaxo");
        c.Open();
        c.Exec(s);
        c.Close();
    }

    // First column of the first row of a query on the program's connection.
    QVariant valor(const QString &s) const
    {
        QSqlQuery q = DM->Conexao.Exec(s);
        return q.next() ? q.value(0) : QVariant();
    }

    QString iniDados() const { return dir.root() + QStringLiteral("ARQ2016/QZVQXPARAM.INI"); }

    // The generation's log of errors with one row, as a generation leaves it:
    // what the main window's "Visualizar Erros" prints. Its path.
    QString gravaLogDeErros() const
    {
        ClientDataSet log;
        TDM::DefineCamposLog(log);
        log.CreateDataSet();
        log.AppendRecord({QStringLiteral("ERRO"), QStringLiteral("Orçamento"), QStringLiteral("EMPENHO.XML"), 3,
                          QStringLiteral("Empenho sem data de liquidação."),
                          QStringLiteral("Informe a data no módulo de Despesa."), QDate(2016, 3, 10), QTime(9, 41, 7)});
        const QString caminho = dir.root() + QStringLiteral("LOG_ERROS.XML");
        log.SaveToFile(caminho);
        return caminho;
    }
};

// Every file of a folder tree, relative to it, sorted.
inline QStringList arquivosEm(const QString &pasta, const QStringList &filtros = {QStringLiteral("*")})
{
    QStringList out;
    QDirIterator it(pasta, filtros, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(pasta).relativeFilePath(it.next());
    out.sort();
    return out;
}

inline QString md5DoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().toUpper());
}

// The texts of the message boxes shown so far.
inline QStringList mensagens()
{
    QStringList out;
    for (const MessageRequest &m : MessageService::history())
        out << m.text;
    return out;
}

inline bool mostrou(const QString &trecho)
{
    for (const QString &m : mensagens())
        if (m.contains(trecho))
            return true;
    return false;
}
