#pragma once
// The data module of the stored report layouts, made at program start
// beside the other data modules (global dmRelatorios). Its three entry
// points are ready for a report form to call; none of the program's reports
// calls them, so the annexes print their built-in layouts.
#include <QString>

class Report;

class TdmRelatorios {
public:
    TdmRelatorios();
    ~TdmRelatorios();
    TdmRelatorios(const TdmRelatorios &) = delete;
    TdmRelatorios &operator=(const TdmRelatorios &) = delete;

    // Lays the default variant of the form's report (FORMULARIO and the
    // report's name, in capitals) over it; without one, or when its document
    // no longer fits the report (told to the user), the report keeps its
    // built-in layout. True when a variant was laid over it.
    bool CarregarLayoutPadrao(const QString &FORMULARIO, Report &RELATORIO);

    // Takes the layout file ARQUIVO of the report-layout folder
    // (CaminhoDB("RTM")) as the report's only default variant, named
    // ARQUIVO, in one transaction, then renames the file "_IMPORTADO_" +
    // ARQUIVO. ARQUIVO must be a plain file name; a missing file does
    // nothing; a file that is not a layout document of this program, or does
    // not fit the report, is refused and left as it is. True when imported.
    bool ImportarArquivoLayout(const QString &FORMULARIO, const QString &ARQUIVO, Report &RELATORIO);

    // Shows the manager modally for the report, with its built-in twin
    // REL_ORIGINAL (nullptr: the report's own built-in layout serves).
    void AbrirGerenciadorLayout(const QString &FORMULARIO, const QString &ARQUIVO, Report &RELATORIO,
                                Report *REL_ORIGINAL);
};

extern TdmRelatorios *dmRelatorios;
