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

// The entity's signatory row (three signers, each printed or not), selected
// as the hub leaves it.
inline void gravaAssinaturas(const QString &cod, bool esq, bool cen, bool dir)
{
    DM->AbreAssinaturas();
    ClientDataSet &a = DM->CdsAssinatura;
    if (a.Locate(QStringLiteral("COD_EMPRESA"), cod))
        a.Edit();
    else
        a.Append();
    a.FieldByName(QStringLiteral("COD_EMPRESA")).SetAsString(cod);
    const struct {
        const char *lado;
        bool faz;
        const char *nome, *cargo, *cpf;
    } lados[] = {{"ESQUERDA", esq, "ANTÔNIO CARLOS DE ALMEIDA", "PREFEITO MUNICIPAL", "314.159.265-90"},
                 {"CENTRO", cen, "MARIA APARECIDA FONSECA", "CONTADOR", "271.828.182-05"},
                 {"DIREITA", dir, "PAULO ROBERTO DIAS", "TESOUREIRO", "161.803.398-05"}};
    for (const auto &l : lados) {
        const QString lado = QString::fromLatin1(l.lado);
        a.FieldByName(QStringLiteral("FAZ_") + lado).SetAsBoolean(l.faz);
        a.FieldByName(QStringLiteral("NOME_") + lado).SetAsString(QString::fromUtf8(l.nome));
        a.FieldByName(QStringLiteral("CARGO_") + lado).SetAsString(QString::fromUtf8(l.cargo));
        a.FieldByName(QStringLiteral("CPF_") + lado).SetAsString(QString::fromUtf8(l.cpf));
    }
    a.Post();
    DM->GravaAssinaturas();
    QVERIFY(DM->VerificaAssinatura(cod));
}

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
