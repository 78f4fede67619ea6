/*
 * Builds what the advance and per-diem records have in common: the process number, the
 * beneficiary's registration, an SQL expression for the advance type and a shared error report.
 * The functions read the current row through TRegistro and report to it.
 */
#include "generators/adiantamento/AdiantamentoComum.h"

#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"

const QString kResolverDiarias = QStringLiteral("Módulo Contas > Liquidação > Diárias");

// Number 123 of 2016 gives "00000000123/2016".
QString numeroProcesso(TRegistro &r) { return StrZero(11, r("EMP_NUMERO")) + QLatin1Char('/') + r("ANOPROCESSO"); }

void defineMatricula(TRegistro &r)
{
    TGeracao &g = r.g;
    const QString matricula = r("PESS_MATRICULA");
    if (Empty(matricula)) {
        r.Erro(QStringLiteral("Matricula do Fornecedor/Servidor não pode ser vazia (Empenho n.º ") + r("EMP_NUMERO") +
                   QLatin1Char(')'),
               QStringLiteral("Módulo Contas > Cadastros Auxiliares > Fornecedores > Aba Outras Opções > Matricula"));
        // The value lives on the shared TGeracao, so without the clear an earlier row's
        // registration would be written to this one.
        g.PESS_MATRICULA2.clear();
    } else {
        g.PESS_MATRICULA2 = StrZero(10, matricula);
    }
    r.Define("PESS_Matricula", g.PESS_MATRICULA2);
}

QString tipoAdiantamento(const QString &despes)
{
    // Only a CATEC that begins with the code matches; a NULL one falls to ELSE and gives '2'.
    return QStringLiteral("CASE WHEN %1.CATEC LIKE '3.3.90.30%' THEN '1' ELSE '2' END AS ADTO_TIPO").arg(despes);
}

void erroTipoIdentificacao(TRegistro &r)
{
    r.Erro(QStringLiteral("Tipo de Identificação do Funcionário não pode ser vazio (Nº Empenho: ") + r("EMP_NUMERO") +
               QStringLiteral(" - CPF: ") + r("CPF") +
               QStringLiteral("). Alguns campos deste xml necessitam desta informação para serem preenchidos."),
           kResolverDiarias);
}
