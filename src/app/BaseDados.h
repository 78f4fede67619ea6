#pragma once
// Shared data module of the whole program: the connection to the suite
// database of the fiscal year, the transaction every save uses, the client
// row, the scratch datasets, the file-backed datasets of the generation log,
// digest list, report signatories and code-table version, and a few
// operations used across the program.
#include "platform/ClientDataSet.h"
#include "platform/SqlClientDataSet.h"
#include "platform/SqlConnection.h"

#include <QObject>
#include <memory>

// Taxpayer-number check-digit validators.
class CpfValidator {
public:
    bool IsValid(const QString &text) const;
};
class CnpjValidator {
public:
    bool IsValid(const QString &text) const;
};

// Raised where the program must end after telling the user why.
class EProgramEnd : public Exception {
public:
    using Exception::Exception;
};

class TDM {
public:
    TDM();
    ~TDM();

    // The suite database of the year.
    SqlConnection Conexao;
    bool AbreDesenv = false; // developer mode (second argument = access code)

    // Client row (CADCLI) and logo.
    SqlClientDataSet CdsCliente;
    SqlClientDataSet CdsLogo;
    // Scratch chains for ad-hoc SELECTs.
    SqlClientDataSet CdsAux;
    SqlClientDataSet CdsAux2;
    SqlClientDataSet CdsAux3;
    SqlClientDataSet cdsAnoLdo;
    // Entities and revenue codes.
    SqlClientDataSet CdsEntidade;
    SqlClientDataSet CdsRecTAB;

    // In memory and file-backed.
    ClientDataSet Cabecalho;     // one-row report header
    ClientDataSet CdsAssinatura; // report signatories per entity
    ClientDataSet CdsLog;        // generation log
    // CdsLog holds a run's log that "LOG_ERROS.XML" does not: the run could
    // not write it there (or never came to). The log is printed from memory
    // then, not from the file.
    bool LogSoNaMemoria = false;
    ClientDataSet CdsHash;       // digest lines of a run
    ClientDataSet CDSXML;        // a court code table loaded by a form
    ClientDataSet CdsVer;        // work dataset
    ClientDataSet CdsVersao;     // code-table version

    CpfValidator CheckCPF;
    CnpjValidator CheckCNPJ;

    // Fills the database path before each connect; ends the program when
    // the database driver is missing.
    void ConexaoBeforeConnect(SqlConnection &c);

    // Report header of an entity into Cabecalho.
    void Retorna_Entidade(int entidade);
    // Signatories of an entity; false only when there are none and the
    // user wants to define them now. CdsAssinatura stays open, filtered on
    // the entity (code without leading zeros, "0" when empty).
    bool VerificaAssinatura(const QString &entidade);
    // The signatory file of the data folder ("ASSINATURA_RELATORIO.XML", in
    // either file form) opened in CdsAssinatura without a filter; a missing
    // file is created empty first.
    void AbreAssinaturas();
    // CdsAssinatura written to that file, in the XML form with the plain
    // declaration.
    void GravaAssinaturas();
    // Start-up repair of the revenue-code hierarchy (N1..N8 of RECTAB).
    bool VerificaNivelCODRE();
    // Valid revenue codes without a hierarchy (N1 empty).
    int CodigosSemNivel();
    // The rows of RECTAB that repair would change now (0 when it has
    // nothing to do): for a database where it cannot be made.
    int NiveisPorAcertar();

    // The suite's client row (CdsCliente, the one row of CADCLI) read
    // again. A read that fails, or a database without the row (no fiscal
    // year: no whole suite database), throws EDatabaseError saying so.
    void AbreCliente();

    // Is the suite database in read-only mode (gfix -mode read_only)?
    // Nothing can be saved in it then.
    bool SomenteLeitura();
    // What the start-up tells of a database in read-only mode.
    static QString AvisoSomenteLeitura();

    // Start-up: the indexes of the program's own tables that the database
    // lacks (one made before they existed) are created. One the database
    // refuses now (a table in use) is left for the next start.
    void CriaIndicesProprios();

    // The save pattern: post, apply inside TD (started when none is
    // active), commit or roll back. Sets Erros; true when saved.
    bool Grava(SqlClientDataSet &ds, int maxErrors = -1);

    // Structures of the file-backed datasets.
    static void DefineCamposLog(ClientDataSet &ds);
    static void DefineCamposHash(ClientDataSet &ds);
    static void DefineCamposAssinatura(ClientDataSet &ds);

    // Text of a setting of section "ZUNT" of the suite's settings file.
    static QString LeIniZunt(const QString &key, const QString &def = {});

    // Client library named by the settings (read for completeness: the
    // connection goes through the Firebird client of this machine).
    QString BibliotecaCliente;
};

// Fiscal year of the connected suite database ("2016"), set at start-up.
extern QString AnoAtu;

extern TDM *DM;
// Error count of the last apply of a change log.
extern int Erros;

// Why the connection to the suite database failed, in words for the user:
// a database the embedded engine of another program on this machine holds
// open is told as such (several users at once need the Firebird server of
// "ZUNT.INI"); any other failure gives the database's own text.
QString MotivoErroConexao(const std::exception &e);

// Court code-table folder recorded beside the program ("PARAM_QZVQX_PCASP.XML"),
// as written there; "" when the file is missing.
QString LeLocalZelbo();

// The transaction every explicit save uses.
namespace TD {
void StartTransaction();
void Commit();
void Rollback();
bool InTransaction();
}
