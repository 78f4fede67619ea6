#pragma once
// The printed log of a generation run ("ARQUIVO DE LOG DA GERAÇÃO DOS
// ARQUIVOS"): the log rows grouped by layout file, by source row and by
// problem, each group kept on one page, under a header with the client's
// name, address, CNPJ and logo.
#include "platform/Report.h"

#include <memory>

class ClientDataSet;
class QWidget;

namespace RelLog {

// The report over `log` (the fields of TDM::DefineCamposLog), in the log's
// current order, with the header read from `cliente` (CLNT1, ENDERE, CGC)
// and the logo from `logo` (column LOGO); either may be null.
std::unique_ptr<Report> Cria(ClientDataSet &log, ClientDataSet *cliente, ClientDataSet *logo);

// Prints an open log: reopens the client row and the logo of DM (when DM is
// connected) and sends the report to the default output (the preview) or to
// `out`. A closed or empty log gives "Não há registros para Imprimir!!!" and
// false.
bool Imprime(ClientDataSet &log, QWidget *parent = nullptr);
bool Imprime(ClientDataSet &log, QWidget *parent, const ReportOutput &out);

} // namespace RelLog

// "Visualizar Erros e Advertências" of the main window: loads "LOG_ERROS.XML"
// of the program's folder into DM->CdsLog (a dataset of its own when there is
// no DM) and prints it. No file, an empty file or a log without rows:
// "Não há registros para Imprimir!!!". An unreadable file raises EInOutError.
// The log of the last run, when it is not in the file (DM->LogSoNaMemoria),
// is printed from DM->CdsLog instead, all its rows, and the file is not read.
bool ImprimeLog(QWidget *parent = nullptr);
bool ImprimeLog(QWidget *parent, const ReportOutput &out);
