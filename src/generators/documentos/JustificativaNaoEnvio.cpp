/*
 * Produces one XML file directly, without a layout class: after an optional editing session, the
 * file found in the native folder is loaded into a restarted data set and written out.
 */
#include "generators/documentos/GeradoresDocumentos.h"

#include "engine/Geracao.h"
#include "engine/Geradores.h"
#include "engine/uDadosZelbo2016.h"
#include "platform/ClientDataSet.h"
#include "platform/FileFinder.h"
#include "platform/MessageService.h"

void JUSTIFICATIVA_NAO_ENVIO_DOC(TGeracao &g)
{
    const QString arquivo = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");
    g.ArqXML = arquivo;
    g.VarChavePrimaria.clear();
    if (!g.CRIAR_ARQ())
        return;
    // The editing comes before the folder search below, so that a file saved there during it is
    // the one loaded.
    if (MessageService::askYesNo(QStringLiteral("Deseja fazer a Justificativa dos Documentos não Enviados?"),
                                 QStringLiteral("Atenção")) &&
        g.Observador())
        g.Observador()->EditaJustificativas(g.Caminho());
    ClientDataSet &ds = DMZelbo2016->Reinicia(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"));
    const QString existente = FileFinder::findInDir(g.PastaNativa(), arquivo);
    // With no file found, the data set stays as Reinicia left it and Fecha_arq still receives its
    // record count.
    if (!existente.isEmpty())
        ds.LoadFromFile(existente);
    g.Fecha_arq(ds.RecordCount(), ds);
}

void RegistraGeradoresDocumentos()
{
    RegistraGerador(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"), &JUSTIFICATIVA_NAO_ENVIO_DOC);
    RegistraDocumentosDiversos();
}
