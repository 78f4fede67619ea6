#pragma once
// Annexes printed for a test: the program over the demonstration database,
// the hub's context and the report sent to the page model instead of the
// preview.
#include "platform/MessageService.h"
#include "platform/Report.h"
#include "reports/Anexo.h"
#include "reports/ui/JanelasAnexos.h"
#include "TestDb.h"

#include <QtTest>

#include <memory>

// A program folder over a copy of the demonstration database, the data
// module connected and the annexes registered; message boxes take their
// default answer.
struct AmbienteAnexos {
    TestProgramDir dir;
    std::unique_ptr<TDM> dm;

    void abre()
    {
        MessageService::setAnswerer([](const MessageRequest &r) { return r.defaultResult; });
        dm = dir.makeModule();
        DM->Conexao.Open();
        RegistraAnexosDoPrograma();
    }
    void fecha()
    {
        dm.reset();
        MessageService::setAnswerer(nullptr);
    }
};

inline ContextoAnexo contextoAnexo(const QString &cod, const QString &mes, bool assinaturas = false)
{
    ContextoAnexo c;
    c.CodEMP = cod;
    c.MesATU = mes;
    c.RegiaoESQ = c.RegiaoCEN = c.RegiaoDIR = assinaturas;
    return c;
}

// The pages of what `acao` prints to the default output.
template <class F>
ReportDocument captaRelatorio(F acao)
{
    ReportDocument doc;
    ReportOutput out;
    out.target = ReportTarget::PageModel;
    out.model = &doc;
    ReportOutput::setDefaultOutput(out);
    acao();
    ReportOutput::resetDefaultOutput();
    return doc;
}

// The pages the print produces (of the item's registered annex, or of the
// description given).
template <class Anexo>
ReportDocument imprimeAnexo(const Anexo &anexo, const ContextoAnexo &c)
{
    return captaRelatorio([&] { QVERIFY(ImprimeAnexo(anexo, c)); });
}

// The item's annex printed as the PDF file `pdf`; false when nothing was
// written.
inline bool imprimeAnexoEmPdf(int item, const ContextoAnexo &c, const QString &pdf)
{
    ReportOutput out;
    out.target = ReportTarget::PdfFile;
    out.pdfPath = pdf;
    ReportOutput::setDefaultOutput(out);
    const bool ok = ImprimeAnexo(item, c);
    ReportOutput::resetDefaultOutput();
    return ok;
}
