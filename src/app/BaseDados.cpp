/*
 * Supplies the program's shared data module and the database operations built around its single
 * connection. The connection has no fixed target: a hook reads year, folder and account from the
 * settings file just before connecting, so those settings must be in place first. Explicit saves
 * go through one routine that posts, applies, commits and only then clears the pending edits, and
 * it reaches the connection through the global DM, as the TD functions do. The rest prepares
 * report headers and signatories and, at start-up, checks the client row, repairs the level
 * columns of RECTAB and creates absent indexes. Several of these routines reuse the scratch
 * dataset CdsAux, replacing whatever it held.
 */
#include "app/BaseDados.h"
#include "app/GravaTransacao.h"

#include "platform/AppDirs.h"
#include "app/Caminho.h"
#include "platform/FileFinder.h"
#include "app/Funcoes.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

QString AnoAtu;
// The constructor does not set this, so whoever creates the module must assign it before
// GravaNaTransacao or a TD function runs; those use it without a null test.
TDM *DM = nullptr;
int Erros = 0;

namespace {

// ConexaoBeforeConnect and StatusConexao share these keys and defaults, so the connection test
// logs in with the same account as the real connection.
const QString kUserKey = QStringLiteral("Usuario_Banco");
const QString kPasswordKey = QStringLiteral("Senha_Banco");
// The suite's database account; installations may change it in "ZUNT.INI".
const QString kDefaultUser = QStringLiteral("PQHHISH5");
const QString kDefaultPassword = QStringLiteral("vaxo");
const QString kRole = QStringLiteral("RoleName");

// Needed because repeated digits can satisfy the check-digit arithmetic: for eleven ones the two
// CPF sums are 54 and 65, both leave 10, and both digits come out as 1. An empty string would give
// true, but callers have already tested the length.
bool allSameDigit(const QString &d)
{
    for (QChar c : d)
        if (c != d.at(0))
            return false;
    return true;
}

// Weighted modulo-11 check digit. The weights list must be at least as long as the digits, since
// it is indexed without a test. For 111444777 with weights 10 to 2 the sum is 162, the remainder 8
// and the digit 3.
int mod11Digit(const QString &digits, const QList<int> &weights)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(i).digitValue() * weights.at(i);
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both map to 0.
    return r < 2 ? 0 : 11 - r;
}

// Level of a seven-part dotted revenue code: position of its last non-zero part.
int nivelCodigo(const QString &code)
{
    const QStringList parts = code.split(QLatin1Char('.'));
    // Starting at 1 gives a code made only of zeros level 1, so the result stays within 1 to 7.
    int level = 1;
    // Zeros in the middle do not stop the scan: 1.9.1.8.21.00.00 has level 5, and 7.2.1.0.99.01.00
    // has level 6 although its fourth part is 0. Padding to two characters lets "0" and "00"
    // compare alike.
    for (int i = 0; i < parts.size() && i < 7; ++i)
        if (StrZero(2, parts.at(i).rightJustified(2, QLatin1Char('0'))) != QLatin1String("00"))
            level = i + 1;
    return level;
}

} // namespace

// ---------------------------------------------------------------------------
// Validators

bool CpfValidator::IsValid(const QString &text) const
{
    const QString d = OnlyDigit(text);
    // An empty field counts as valid, so a caller that requires a number must test for that
    // itself.
    if (d.isEmpty())
        return true;
    if (d.size() != 11 || allSameDigit(d))
        return false;
    const int d1 = mod11Digit(d.left(9), {10, 9, 8, 7, 6, 5, 4, 3, 2});
    // The second digit is worked out from the computed first digit, not the typed one; a wrong
    // first digit is rejected below anyway. Continuing 111444777 with 3, the sum is 204, the
    // remainder 6 and the digit 5, so 11144477735 passes.
    const int d2 = mod11Digit(d.left(9) + QString::number(d1), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return d.at(9).digitValue() == d1 && d.at(10).digitValue() == d2;
}

bool CnpjValidator::IsValid(const QString &text) const
{
    const QString d = OnlyDigit(text);
    // Same convention as for the CPF: nothing typed is accepted.
    if (d.isEmpty())
        return true;
    if (d.size() != 14 || allSameDigit(d))
        return false;
    // The weights run 5 to 2 and then 9 to 2 over twelve digits; the second pass starts at 6
    // because it covers one digit more.
    const int d1 = mod11Digit(d.left(12), {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = mod11Digit(d.left(12) + QString::number(d1), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return d.at(12).digitValue() == d1 && d.at(13).digitValue() == d2;
}

// ---------------------------------------------------------------------------
// Module

TDM::TDM()
    : Conexao(QStringLiteral("FBConnection")),
      CdsCliente(QStringLiteral("CdsCliente"), &Conexao),
      CdsLogo(QStringLiteral("CdsLogo"), &Conexao),
      CdsAux(QStringLiteral("CdsAux"), &Conexao),
      CdsAux2(QStringLiteral("CdsAux2"), &Conexao),
      CdsAux3(QStringLiteral("CdsAux3"), &Conexao),
      cdsAnoLdo(QStringLiteral("cdsAnoLdo"), &Conexao),
      CdsEntidade(QStringLiteral("CdsEntidade"), &Conexao),
      CdsRecTAB(QStringLiteral("CdsRecTAB"), &Conexao),
      Cabecalho(QStringLiteral("Cabecalho")),
      CdsAssinatura(QStringLiteral("CdsAssinatura")),
      CdsLog(QStringLiteral("CdsLog")),
      CdsHash(QStringLiteral("CdsHash")),
      CDSXML(QStringLiteral("CDSXML")),
      CdsVer(QStringLiteral("CdsVer")),
      CdsVersao(QStringLiteral("CdsVersao"))
{
    // The lambda holds this pointer and the datasets hold the address of Conexao, so the module
    // must stay at one address for its whole life. Conexao is also declared ahead of those
    // datasets so that it is constructed first.
    Conexao.beforeConnect = [this](SqlConnection &c) { ConexaoBeforeConnect(c); };
    CdsCliente.SetCommandText(QStringLiteral("SELECT * FROM CADCLI"));
    CdsLogo.SetCommandText(QStringLiteral("SELECT * FROM LOGO"));
    CdsEntidade.SetCommandText(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASC"));
    // The SELECT for this dataset is set only when the hierarchy repair runs; the table its
    // updates go to is fixed here.
    CdsRecTAB.SetUpdateTable(QStringLiteral("RECTAB"));

    // Retorna_Entidade recreates this dataset for each report from these definitions and does not
    // define them again.
    Cabecalho.AddField(QStringLiteral("CNPJ_ENTIDADE"), FieldType::String, 255);
    Cabecalho.AddField(QStringLiteral("NOME_ENTIDADE"), FieldType::String, 255);
    Cabecalho.AddField(QStringLiteral("ENDERECO_ENTIDADE"), FieldType::String, 255);
    DefineCamposLog(CdsLog);
    DefineCamposHash(CdsHash);
    DefineCamposAssinatura(CdsAssinatura);
    CdsVersao.AddField(QStringLiteral("VERSAO"), FieldType::String, 10);
}

TDM::~TDM()
{
    // Clears the global only when it points to this object, so destroying a second module leaves
    // the active one reachable.
    if (DM == this)
        DM = nullptr;
}

void TDM::DefineCamposLog(ClientDataSet &ds)
{
    // Clearing first lets the function run again on a dataset that already has fields, without
    // adding them twice.
    ds.ClearFields();
    ds.AddField(QStringLiteral("STATUS"), FieldType::String, 11, true);
    ds.AddField(QStringLiteral("TIPOARQUIVO"), FieldType::String, 50, true);
    ds.AddField(QStringLiteral("ARQUIVO"), FieldType::String, 50, true);
    ds.AddField(QStringLiteral("REGISTRO"), FieldType::Integer);
    ds.AddField(QStringLiteral("DESCRICAO"), FieldType::String, 5000, true);
    ds.AddField(QStringLiteral("RESOLVER"), FieldType::String, 5000, true);
    ds.AddField(QStringLiteral("DATA"), FieldType::Date);
    ds.AddField(QStringLiteral("HORA"), FieldType::Time);
}

void TDM::DefineCamposHash(ClientDataSet &ds)
{
    ds.ClearFields();
    ds.AddField(QStringLiteral("HASH"), FieldType::String, 5000, true);
}

void TDM::DefineCamposAssinatura(ClientDataSet &ds)
{
    ds.ClearFields();
    // Text, because VerificaAssinatura compares it as a string with the entity code stripped of
    // leading zeros; a value stored as "0012" would not match "12".
    ds.AddField(QStringLiteral("COD_EMPRESA"), FieldType::String, 6);
    // Each position gets the same four fields, for example FAZ_CENTRO, NOME_CENTRO, CARGO_CENTRO
    // and CPF_CENTRO. Code that builds field names from a position relies on these exact suffixes.
    for (const char *pos : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        const QString p = QString::fromLatin1(pos);
        ds.AddField(QStringLiteral("FAZ_") + p, FieldType::Boolean);
        ds.AddField(QStringLiteral("NOME_") + p, FieldType::String, 200);
        ds.AddField(QStringLiteral("CARGO_") + p, FieldType::String, 200);
        ds.AddField(QStringLiteral("CPF_") + p, FieldType::String, 20);
    }
    ds.AddField(QStringLiteral("TIPO_ESQUERDA"), FieldType::Integer);
    ds.AddField(QStringLiteral("TIPO_CENTRO"), FieldType::Integer);
    ds.AddField(QStringLiteral("TIPO_DIREITA"), FieldType::Integer);
}

QString TDM::LeIniZunt(const QString &key, const QString &def)
{
    IniFile ini(ArquivoIniZunt());
    return ini.ReadString(QStringLiteral("ZUNT"), key, def);
}

void TDM::ConexaoBeforeConnect(SqlConnection &c)
{
    // QIBASE is Qt's driver plug-in for InterBase and Firebird. It is tested before the settings
    // are read because no setting helps without it; the exception then abandons the connect after
    // the user has seen the message.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE"))) {
        const QString msg = QStringLiteral(
            "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dll) !!! "
            "\r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção "
            "\"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado.");
        MessageService::show({msg, QStringLiteral("Erro na Base de Dados"), MsgIcon::Error, mbOK, mrOk, {}, nullptr});
        throw EProgramEnd(msg);
    }
    IniFile ini(ArquivoIniZunt());
    const QString section = QStringLiteral("ZUNT");
    const QString ano = ini.ReadString(section, QStringLiteral("Ano"), QString());
    const QString dll = ini.ReadString(section, QStringLiteral("DLL"), QString());
    BibliotecaCliente = dll.trimmed().isEmpty() ? QStringLiteral("gds32.DLL") : dll;

    // The year is part of the file name: Ano=2016 gives ZUNT2016.FDB, and an absent year gives
    // ZUNT.FDB.
    const QString database = CaminhoDB(QStringLiteral("B")) + QStringLiteral("ZUNT") + ano + QStringLiteral(".FDB");
    // An empty Servidor means the file is opened on this machine, so the path takes the native
    // form. With a server named, the text from CaminhoDB is passed on unchanged.
    const bool local = ini.ReadString(section, QStringLiteral("Servidor"), QString()).isEmpty();
    c.database = local ? NativePath(database) : database;
    c.userName = ini.ReadString(section, kUserKey, kDefaultUser);
    c.password = ini.ReadString(section, kPasswordKey, kDefaultPassword);
    c.roleName = kRole;
}

QString MotivoErroConexao(const std::exception &e)
{
    // The program's own exceptions carry a QString message; other standard exceptions offer only
    // what(), which is read here as UTF-8.
    const auto *ex = dynamic_cast<const Exception *>(&e);
    const QString texto = ex ? ex->message() : QString::fromUtf8(e.what());
    // Firebird's words when the file is held by the engine of another
    // process.
    if (texto.contains(QLatin1String("already opened with engine instance"), Qt::CaseInsensitive))
        return QStringLiteral("A base de dados está aberta em outro programa neste computador.\rPara vários usuários "
                              "ao mesmo tempo é preciso o servidor Firebird informado no \"ZUNT.INI\" (chave "
                              "\"Servidor\").");
    return QStringLiteral("Motivo: ") + texto;
}

// ---------------------------------------------------------------------------
// Save pattern

bool TDM::Grava(SqlClientDataSet &ds, int maxErrors) { return GravaNaTransacao(ds, maxErrors, {}); }

// Saves ds on the connection of DM. If a transaction is already active the save joins it, and the
// commit or rollback here then ends the whole of it, including statements the caller ran earlier.
// An exception is passed on after the rollback, so callers must expect both a false result and a
// throw.
bool GravaNaTransacao(SqlClientDataSet &ds, int maxErrors, const std::function<bool()> &antesDeConfirmar)
{
    SqlConnection &conexao = DM->Conexao;
    // A row still being edited is not yet in the change log, so it is posted before the changes
    // are counted. This stands outside the try: if Post throws, no transaction has been started
    // here.
    if (ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert)
        ds.Post();
    if (!conexao.InTransaction())
        conexao.StartTransaction();
    Erros = 0;
    try {
        if (ds.ChangeCount() > 0)
            Erros = ds.ApplyUpdates(maxErrors, true);
        // The callback runs inside the transaction, after the rows are applied without error and
        // even when there were no changes. An empty callback counts as consent. A refusal undoes
        // the applied rows without setting Erros, so a false result does not imply that Erros is
        // above zero.
        if (Erros != 0 || (antesDeConfirmar && !antesDeConfirmar())) {
            conexao.Rollback();
            return false;
        }
        // Reached with no changes too, so a transaction opened by the caller is committed even
        // when ds had nothing to save.
        conexao.Commit();
    } catch (...) {
        // Whatever failed (the commit included), the edits stay pending.
        if (conexao.InTransaction())
            conexao.Rollback();
        // When ApplyUpdates throws, its result is never assigned and Erros keeps the 0 set above;
        // Erros alone therefore does not prove a successful save.
        throw;
    }
    // Pending edits are dropped only once the commit has succeeded. Doing it earlier would lose
    // them if the commit failed, and a later save could not send them again.
    ds.ConfirmApplied();
    return true;
}

namespace TD {
// Starting a transaction here before calling Grava makes the earlier statements and the dataset's
// rows commit or roll back together.
void StartTransaction() { DM->Conexao.StartTransaction(); }
void Commit() { DM->Conexao.Commit(); }
void Rollback() { DM->Conexao.Rollback(); }
bool InTransaction() { return DM->Conexao.InTransaction(); }
} // namespace TD

// ---------------------------------------------------------------------------
// Report header and signatories

void TDM::Retorna_Entidade(int entidade)
{
    // Takes name, address and number from the entity's own row when its MNOME is "T", otherwise
    // from the client row. CdsAux is shared, so anything a caller had open in it is lost.
    CdsAux.SetCommandText(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    CdsAux.Params().clear();
    CdsAux.SetParam(QStringLiteral("EMPRESA"), entidade);
    CdsAux.Open();
    CdsCliente.Open();

    QString nome, endereco, cnpj;
    if (CdsAux.FieldByName(QStringLiteral("MNOME")).AsString() == QLatin1String("T")) {
        nome = CdsAux.FieldByName(QStringLiteral("NOME")).AsString() + QStringLiteral("  (Cód. QZV - ") +
               CdsAux.FieldByName(QStringLiteral("COD_QZV")).AsString() + QLatin1Char(')');
        endereco = CdsAux.FieldByName(QStringLiteral("ENDERECO")).AsString();
        cnpj = CdsAux.FieldByName(QStringLiteral("CGC")).AsString();
    } else {
        // The same SELECT is run again for the entity the client row points to, because COD_QZV
        // comes from TABEMPRESA even when the name comes from CADCLI.
        CdsAux.Params().clear();
        CdsAux.SetParam(QStringLiteral("EMPRESA"), CdsCliente.FieldByName(QStringLiteral("EMPRESA")).Value());
        CdsAux.Open();
        nome = CdsCliente.FieldByName(QStringLiteral("CLNT1")).AsString() + QStringLiteral("  (Cód. QZV - ") +
               CdsAux.FieldByName(QStringLiteral("COD_QZV")).AsString() + QLatin1Char(')');
        endereco = CdsCliente.FieldByName(QStringLiteral("ENDERE")).AsString();
        cnpj = CdsCliente.FieldByName(QStringLiteral("CGC")).AsString();
    }
    // Recreating the dataset removes the previous report's row, so it holds exactly one.
    Cabecalho.Close();
    Cabecalho.CreateDataSet();
    Cabecalho.Append();
    Cabecalho.FieldByName(QStringLiteral("NOME_ENTIDADE")).SetAsString(nome);
    Cabecalho.FieldByName(QStringLiteral("ENDERECO_ENTIDADE")).SetAsString(endereco);
    Cabecalho.FieldByName(QStringLiteral("CNPJ_ENTIDADE")).SetAsString(cnpj);
    Cabecalho.Post();
}

namespace {
QString arquivoAssinaturas()
{
    return FileFinder::resolve(NativePath(CaminhoDB(QStringLiteral("D"))) +
                               QStringLiteral("ASSINATURA_RELATORIO.XML"));
}
} // namespace

void TDM::AbreAssinaturas()
{
    const QString path = arquivoAssinaturas();
    // VerificaAssinatura leaves the dataset filtered on one entity; without this reset the next
    // user of the full list would see only that entity's rows.
    CdsAssinatura.SetFiltered(false);
    CdsAssinatura.Close();
    if (QFileInfo::exists(path)) {
        CdsAssinatura.LoadFromFile(path);
    } else {
        DefineCamposAssinatura(CdsAssinatura);
        CdsAssinatura.CreateDataSet();
        // Saved at once, while still empty, so that the file exists the next time it is opened.
        GravaAssinaturas();
    }
}

void TDM::GravaAssinaturas() { CdsAssinatura.SaveToFile(arquivoAssinaturas(), ClientDataSet::FileFormat::XmlAnsi); }

bool TDM::VerificaAssinatura(const QString &entidade)
{
    AbreAssinaturas();
    // Going through a number drops leading zeros, so "0012" becomes "12"; text that is not a
    // number becomes "0".
    const QString ent = QString::number(StrZero1(entidade, 4).toInt());
    // The code is captured by value because the filter stays on the dataset after this function
    // has returned.
    CdsAssinatura.SetFilter([ent](const RecordView &r) { return r.text(QStringLiteral("COD_EMPRESA")) == ent; });
    CdsAssinatura.SetFiltered(true);
    CdsAssinatura.First();
    if (CdsAssinatura.RecordCount() > 0)
        return true;

    const QString msg = QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"") + ent +
                        QStringLiteral("\" \rDeseja definir as assinaturas agora?\r\rObs.: Caso escolha \"NÃO\" o "
                                       "relatório será apresentado sem as assinaturas.");
    const int r = MessageService::show(
        {msg, QStringLiteral("Definir Assinaturas?"), MsgIcon::Question, mbYes | mbNo, mrNo, {}, nullptr});
    // Only a Yes answer gives false, telling the caller to stop and open the definition; otherwise
    // the report goes ahead without signatories.
    return r != mrYes;
}

// ---------------------------------------------------------------------------
// Revenue-code hierarchy

QString LeLocalZelbo()
{
    const QString path = FileFinder::resolve(AppDirs::programDir() + QStringLiteral("PARAM_QZVQX_PCASP.XML"));
    if (!QFileInfo::exists(path))
        return {};
    ClientDataSet ds(QStringLiteral("CdsVer"));
    ds.LoadFromFile(path);
    ds.First();
    return ds.FieldByName(QStringLiteral("LOCAL_ZELBO")).AsString();
}

namespace {

// Whole hierarchies the start-up repair gives to a few revenue codes: the
// rows of RECTAB `onde` selects take the levels N1..N8; some only when codes
// without a hierarchy were found.
struct NiveisFixos {
    // Pasted into the SQL text as a WHERE condition, so it must remain a constant written here,
    // never user input.
    const char *onde;
    const char *niveis[8];
    bool soComCodigosSemNivel;
};

// Reapplying an entry writes the same values. The first one also tests N4 and then changes it, so
// a corrected row no longer matches. The last entry has false and is therefore applied at each run
// of the repair.
const NiveisFixos kNiveisFixos[] = {
    {"CODRE_ORIGEM = '1918.21.00.00.00' AND N4 = '1.9.1.8.21.00.00'",
     {"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.8.00.00.00", "1.9.1.8.21.00.00",
      "1.9.1.8.21.00.00", "1.9.1.8.21.00.00", "1.9.1.8.21.00.00"},
     true},
    {"CODRE_ORIGEM = '9510.00.00.00.00'",
     {"9.0.0.0.00.00.00", "9.5.0.0.00.00.00", "9.5.1.0.00.00.00", "9.5.1.0.00.00.00", "9.5.1.0.00.00.00",
      "9.5.1.0.00.00.00", "9.5.1.0.00.00.00", "9.5.1.0.00.00.00"},
     true},
    {"CODRE_ORIGEM = '9500.00.00.00.00'",
     {"9.0.0.0.00.00.00", "9.5.0.0.00.00.00", "9.5.0.0.00.00.00", "9.5.0.0.00.00.00", "9.5.0.0.00.00.00",
      "9.5.0.0.00.00.00", "9.5.0.0.00.00.00", "9.5.0.0.00.00.00"},
     true},
    {"CODRE_ORIGEM = '7210.99.01.00.00'",
     {"7.0.0.0.00.00.00", "7.2.0.0.00.00.00", "7.2.1.0.00.00.00", "7.2.1.0.00.00.00", "7.2.1.0.00.00.00",
      "7.2.1.0.99.01.00", "7.2.1.0.99.01.00", "7.2.1.0.99.01.00"},
     false},
};

// "N1 = '...', ..., N8 = '...'", or with `diferente` "(N1 IS DISTINCT FROM
// '...' OR ...)": the rows the levels would change.
QString niveis(const NiveisFixos &f, bool diferente)
{
    // IS DISTINCT FROM treats NULL as an ordinary different value; with a plain <> a row whose
    // level is NULL would not be selected. The brackets keep the OR list together when it is
    // joined to another condition with AND.
    QStringList partes;
    for (int n = 0; n < 8; ++n)
        partes << QStringLiteral("N%1 %2 '%3'")
                      .arg(n + 1)
                      .arg(diferente ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("="))
                      .arg(QLatin1String(f.niveis[n]));
    return diferente ? QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')')
                     : partes.join(QStringLiteral(", "));
}

// Both NULL and an empty string count as having no hierarchy. The brackets matter because callers
// join this to other conditions with AND.
const QString kSemNivel = QStringLiteral("CODRE_ORIGEM IS NOT NULL AND (N1 IS NULL OR N1 = '')");

} // namespace

int TDM::CodigosSemNivel()
{
    // CdsAux may still carry the EMPRESA parameter from Retorna_Entidade, which this statement
    // does not have.
    CdsAux.Params().clear();
    CdsAux.SetCommandText(QStringLiteral("SELECT COUNT(*) AS QUANT FROM RECTAB WHERE VALIDO = 'S' AND ") + kSemNivel);
    CdsAux.Open();
    return CdsAux.FieldByName(QStringLiteral("Quant")).AsInteger();
}

namespace {
// Revenue code -> its parent account, from the court table
// "ESPECIFICACAO_RECEITA" of the folder recorded beside the program, read
// into `CdsVer`.
QHash<QString, QString> contasPaiDaReceita(ClientDataSet &CdsVer)
{
    const QString folder = NativePath(LeLocalZelbo());
    CdsVer.Close();
    CdsVer.LoadFromFile(FileFinder::resolve(folder + QStringLiteral("ESPECIFICACAO_RECEITA.xml")));
    QHash<QString, QString> pai;
    // Rows are read by position below, so both columns are located once and their absence is
    // reported before the loop.
    const int iCod = CdsVer.FieldIndex(QStringLiteral("ESPRC_CODIGO"));
    const int iPai = CdsVer.FieldIndex(QStringLiteral("ESPRC_CONTA_PAI"));
    if (iCod < 0 || iPai < 0)
        throw EDatabaseError(QStringLiteral("CdsVer: Field 'ESPRC_CODIGO' not found"));
    for (int i = 0; i < CdsVer.StoredRowCount(); ++i) {
        const auto &row = CdsVer.StoredRow(i);
        const QString cod = row[iCod].toString();
        // The first row of a repeated code wins; a plain insert would let the last one replace it.
        if (!pai.contains(cod))
            pai.insert(cod, row[iPai].toString());
    }
    return pai;
}
} // namespace

bool TDM::SomenteLeitura()
{
    // MON$DATABASE is Firebird's monitoring table for the attached database. If no row comes back
    // the answer is false, that is, writable.
    QSqlQuery q = Conexao.Exec(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE"));
    return q.next() && q.value(0).toInt() == 1;
}

void TDM::AbreCliente()
{
    // Closing first forces a fresh read instead of keeping the rows already loaded.
    CdsCliente.Close();
    try {
        CdsCliente.Open();
    } catch (const EDatabaseError &e) {
        // The database's own words beneath what could not be done.
        const QString doBanco = QStringLiteral("Motivo informado pelo banco de dados: ");
        // The prefix is added only when the message does not already contain it, so the user does
        // not see it twice.
        throw EDatabaseError(QStringLiteral("A linha do cliente (tabela CADCLI), de onde vem o exercício, não pôde ser "
                                            "lida.\r\r") +
                             (e.message().contains(doBanco) ? e.message() : doBanco + e.message()));
    }
    if (CdsCliente.IsEmpty())
        throw EDatabaseError(QStringLiteral(
            "A base de dados não tem a linha do cliente (tabela CADCLI), de onde vem o exercício: não é uma base "
            "do ZUNT completa ou está danificada.\rVerifique o caminho do banco no \"ZUNT.INI\" ou restaure o banco "
            "de uma cópia de segurança."));
}

QString TDM::AvisoSomenteLeitura()
{
    return QStringLiteral(
        "O banco de dados está no modo somente leitura.\r\rNada poderá ser gravado nele: os cadastros e "
        "lançamentos deste módulo não serão salvos, e os acertos que o módulo faz no banco ao iniciar e antes de "
        "cada geração não serão feitos. Uma geração que dependa desses acertos será recusada, dizendo quais são; "
        "as demais geram os arquivos normalmente.\r\rPara usar o módulo por completo, peça ao responsável pelo banco "
        "de dados que o volte ao modo de leitura e gravação (gfix -mode read_write).");
}

bool TDM::VerificaNivelCODRE()
{
    // Counted once, before the repair, and used again after it: the entries reserved for databases
    // with gaps must still run although the walk may have just filled them. Only rows with VALIDO
    // = 'S' are counted, while the walk then takes the other rows without levels as well.
    const int quant = CodigosSemNivel();

    if (quant > 0) {
        // code -> parent, for the walk up the hierarchy
        const QHash<QString, QString> pai = contasPaiDaReceita(CdsVer);

        CdsRecTAB.Params().clear();
        CdsRecTAB.SetCommandText(QStringLiteral("SELECT * FROM RECTAB WHERE ") + kSemNivel +
                                 QStringLiteral(" ORDER BY CODRE DESC"));
        CdsRecTAB.Open();
        for (CdsRecTAB.First(); !CdsRecTAB.Eof(); CdsRecTAB.Next()) {
            const QString c = AchaCODRE(CdsRecTAB.FieldByName(QStringLiteral("CODRE_ORIGEM")).AsString());
            // A code absent from the court table keeps its empty levels, so it is met again at the
            // next start.
            if (!pai.contains(c))
                continue;
            const int level = nivelCodigo(c);
            QString p = c;
            CdsRecTAB.Edit();
            // Walks from N7 to N1, each step starting from the code just written. For
            // 1.9.1.8.21.00.00, N7 to N5 get the code itself, N4 gets its parent 1.9.1.8.00.00.00,
            // and N3 to N1 get the successive parents, ending at 1.0.0.0.00.00.00. N8 is not
            // written by this walk.
            for (int n = 7; n >= 1; --n) {
                QString v;
                if (n >= level)
                    v = p;
                else
                    v = pai.contains(p) ? AchaCODRE(pai.value(p)) : p;
                // Handles a parent that skips levels. If 7.2.1.0.99.01.00 has the parent
                // 7.2.1.0.00.00.00, N5 receives that level 3 code, and N4 and N3 must repeat it;
                // without this test N4 would already move up to its parent.
                if (n >= nivelCodigo(p))
                    v = p;
                CdsRecTAB.FieldByName(QStringLiteral("N%1").arg(n)).SetAsString(v);
                p = v;
            }
            CdsRecTAB.Post();
        }
        // Joins a transaction that is already active, and the commit or rollback below then ends
        // it.
        if (!Conexao.InTransaction())
            Conexao.StartTransaction();
        Erros = 0;
        if (CdsRecTAB.ChangeCount() > 0)
            Erros = CdsRecTAB.ApplyUpdates(-1);
        if (Erros != 0)
            Conexao.Rollback();
        else
            Conexao.Commit();
        CdsRecTAB.Close();
    }
    // Runs after the walk so that these fixed levels replace whatever the walk derived for the
    // same codes.
    for (const NiveisFixos &f : kNiveisFixos)
        if (quant > 0 || !f.soComCodigosSemNivel)
            ExecutaSQL(QStringLiteral("UPDATE RECTAB SET ") + niveis(f, false) + QStringLiteral(" WHERE ") +
                       QLatin1String(f.onde));
    // The result is the same whether or not anything was repaired; Erros holds the error count of
    // the apply when one took place.
    return false;
}

int TDM::NiveisPorAcertar()
{
    // A dry run of VerificaNivelCODRE using only SELECTs, so it also works on a read-only
    // database. Its conditions must be kept in step with the repair. A row can match both the walk
    // and a fixed entry and then adds two, so the figure matters mainly as zero or not zero.
    int n = 0;
    const bool semNivel = CodigosSemNivel() > 0;
    if (semNivel) {
        // Without the court table the repair fills nothing either.
        QHash<QString, QString> pai;
        try {
            pai = contasPaiDaReceita(CdsVer);
        } catch (const Exception &) {
        }
        QSqlQuery q = Conexao.Exec(QStringLiteral("SELECT CODRE_ORIGEM FROM RECTAB WHERE ") + kSemNivel);
        // Same test as in the repair: only codes known to the court table would receive levels.
        while (q.next())
            if (pai.contains(AchaCODRE(q.value(0).toString())))
                ++n;
    }
    for (const NiveisFixos &f : kNiveisFixos) {
        if (!semNivel && f.soComCodigosSemNivel)
            continue;
        // Counting only rows that differ from the fixed levels lets an already corrected database
        // give 0.
        QSqlQuery q = Conexao.Exec(QStringLiteral("SELECT COUNT(*) FROM RECTAB WHERE ") + QLatin1String(f.onde) +
                                   QStringLiteral(" AND ") + niveis(f, true));
        if (q.next())
            n += q.value(0).toInt();
    }
    return n;
}

void TDM::CriaIndicesProprios()
{
    // The inscriptions of active debt, their write-offs and their
    // enforcements are read by their dates.
    static const struct {
        // Names must be written in capitals: Firebird stores unquoted identifiers that way, and
        // the lookup in RDB$INDICES compares the stored text.
        const char *nome, *definicao;
    } indices[] = {
        {"IDX_QZVQX_INSCDIVNTRIB_DATA", "QZVQX_INSCDIVNTRIB (DATAINSCRICAO)"},
        {"IDX_QZVQX_INSCDIVTRIB_DATA", "QZVQX_INSCDIVTRIB (DATAINSCRICAO)"},
        {"IDX_QZVQX_BXDIVNTRIB_DATA", "QZVQX_BXDIVNTRIB (DTBAIXA)"},
        {"IDX_QZVQX_BXDIVTRIB_DATA", "QZVQX_BXDIVTRIB (DTBAIXA)"},
        {"IDX_QZVQX_EXECDIVNTRIB_DATA", "QZVQX_EXECDIVNTRIB (DATAEXEC)"},
        {"IDX_QZVQX_EXECDIVTRIB_DATA", "QZVQX_EXECDIVTRIB (DATAEXEC)"},
    };
    for (const auto &i : indices) {
        // The query lives only inside the lambda, so it is finished before CREATE INDEX runs.
        const bool existe = [&] {
            QSqlQuery q = Conexao.Exec(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME"),
                                       {{QStringLiteral("NOME"), QLatin1String(i.nome)}});
            return q.next();
        }();
        if (!existe)
            ExecutaSQL(QStringLiteral("CREATE INDEX %1 ON %2").arg(QLatin1String(i.nome), QLatin1String(i.definicao)));
    }
}

// ---------------------------------------------------------------------------
// Connection test on another database file of the suite tree

bool StatusConexao(const QString &file, const QString &code)
{
    // Only the first capital D is replaced, so a code "D" for the data folder becomes "B", the
    // folder from which ConexaoBeforeConnect also takes its database.
    QString c = code;
    const int d = c.indexOf(QLatin1Char('D'));
    if (d >= 0)
        c[d] = QLatin1Char('B');
    try {
        IniFile ini(ArquivoIniZunt());
        const QString section = QStringLiteral("ZUNT");
        QString database = CaminhoDB(c) + file;
        if (ini.ReadString(section, QStringLiteral("Servidor"), QString()).isEmpty())
            database = NativePath(database);
        // A separate connection under its own name leaves the main one undisturbed. It has no
        // beforeConnect hook, so path, account and role are filled in by hand and must follow the
        // same rules as ConexaoBeforeConnect.
        SqlConnection probe(QStringLiteral("StatusConexao"));
        probe.database = database;
        probe.userName = ini.ReadString(section, kUserKey, kDefaultUser);
        probe.password = ini.ReadString(section, kPasswordKey, kDefaultPassword);
        probe.roleName = kRole;
        probe.Open();
        probe.Close();
        return true;
    } catch (...) {
        // Any failure, in reading the settings as much as in connecting, ends as false; the caller
        // does not learn the reason.
        return false;
    }
}
