// Vehicle files of the monthly load: the vehicles whose asset was acquired
// in the month, their use in the month as the gate log shows it, and the
// mandatory insurance paid in the month.
#include "generators/patrimonio/GeradoresPatrimonio.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "engine/Arquivo.h"
#include "engine/Geracao.h"
#include "engine/RegrasLayout.h"
#include "generators/patrimonio/PatrimonioComum.h"

namespace {

// Menu path shown by both insurance messages, the warning in Prepara and the error in Linha.
const QString kCadastroVeiculos = QStringLiteral("Módulo Compras > 06.Frota > 06.01 Cadastro de Veículos");

// A vehicle's asset, sector and department.
const QString kBemDoVeiculo = QStringLiteral(R"(
 INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_BEM_PAR
 INNER JOIN PT_CADPATS C ON C.CODIGO_SET = B.CODIGO_SET_PAT
 INNER JOIN PT_CADPATD D ON D.CODIGO_DES = C.CODIGO_DES_SET)");

// ---------------------------------------------------------------------------
// VEICULO

TConsulta ConsultaVEICULO(const TGeracao &g)
{
    // The month is that of the asset's acquisition, not of any date on the vehicle. The inner
    // joins drop a vehicle without asset, sector or department, and the department supplies the
    // entity, organ and unit. Neither CASE has an ELSE, so an unlisted fuel or vehicle type comes
    // out null. The vehicle types are renumbered, not copied: '2' becomes '3' and '5' becomes '2'.
    const QString sql = QStringLiteral(R"(
SELECT D.EMPRESA_DES AS EMPRESA,
       COALESCE(A.IDENTIFIC_QZV, A.PLACA) AS VEIC_IDENTIFICACAO,
       D.ORGAO_DES AS ORG_CODIGO,
       D.UNIDADE_DES AS UNOR_CODIGO,
       CASE A.COMBUSTIVEL WHEN 'A' THEN '1' WHEN 'D' THEN '2' WHEN 'G' THEN '3' WHEN 'F' THEN '4'
            END AS VEIC_TIPOCOMBUSTIVEL,
       A.MODELO AS VEIC_CARACTERISTICA,
       A.ANO AS VEIC_ANOFABRICACAO,
       A.RENAVAM AS VEIC_RENAVAM,
       A.HORIMETRO,
       A.CONSMAX AS VEIC_CONSUMOMEDIO,
       B.CODIGO_GRU_PAT || B.CHAPA_PAT AS MOV_NUMRP,
       B.CODIGO_TIP_PAT,
       CASE TRIM(A.CODIGO_TIPO_VEI) WHEN '1' THEN '1' WHEN '2' THEN '3' WHEN '3' THEN '7' WHEN '4' THEN '6'
            WHEN '5' THEN '2' WHEN '6' THEN '8' WHEN '7' THEN '4' END AS TVEIC_CODIGO
  FROM VEICULO A)") + kBemDoVeiculo +
                        QStringLiteral(R"(
 WHERE )") + Layout::FiltroMes(QStringLiteral("B.DATAE_PAT")) +
                        Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA_DES"));
    return {sql, Layout::ParametrosMes(g)};
}

// Turns each vehicle row into its record; only a missing vehicle type is reported as an error
// here.
class TVeiculo : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaVEICULO(g); }
    void Linha(TRegistro &r) override
    {
        const QString identificacao = r("VEIC_IDENTIFICACAO");
        // Empty both when the register has no type and when its type is outside '1' to '7', since
        // the query maps either to null.
        if (Empty(r("TVEIC_CODIGO")))
            r.Erro(QStringLiteral("Tipo do Veículo não Informado (Veiculo:") + identificacao + QLatin1Char(')'),
                   QStringLiteral("Módulo Compras > Menu Frota > Cadastro de Veículos "));
        r.Define("UNOR_Codigo", Layout::CodigoUnidade(r.g, r("UNOR_CODIGO")));
        // Only a seven-character identification is taken for a plate: "ABC1234" becomes
        // "ABC-1234". An identification of another length defines no plate.
        if (identificacao.size() == 7)
            r.Define("VEIC_Placa", identificacao.left(3) + QLatin1Char('-') + identificacao.right(4));
        // Anything but "S", a null included, is reported as "N".
        r.Define("VEIC_PossuiOdometro",
                 r("HORIMETRO") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
        // Uses the same numbering rule as the other movable-asset files, so that the vehicle
        // points to its asset's record. With the installation's switch on, a type without a code
        // gives an empty number.
        r.Define("MOV_NumRP", Patrimonio::NumeroBemMovel(r.g, r("MOV_NUMRP"), r("CODIGO_TIP_PAT")));
        r.Define("VEIC_Propriedade", QStringLiteral("1"));
    }
};

// ---------------------------------------------------------------------------
// USO_MENSAL_VEICULO

// The gate exits of the month of the vehicles fed by fuel requisitions,
// with the lowest and highest odometer readings.
TConsulta ConsultaUSO_MENSAL_VEICULO(const TGeracao &g)
{
    // The subquery P holds one row per plate, so joining it filters the exits without multiplying
    // them. The fuel requisition may be of any date; only the exits are limited to the month, once
    // inside P and once outside. A vehicle that left at 1000 and came back at 1050, then left at
    // 1050 and came back at 1120, gets 1000 as its initial reading and 1120 as its final one.
    const QString sql = QStringLiteral(R"(
SELECT DISTINCT
       D.EMPRESA_DES AS EMPRESA,
       COALESCE(A.IDENTIFIC_QZV, A.PLACA) AS VEIC_IDENTIFICACAO,
       EXTRACT(MONTH FROM X.SAIDA) AS UMVEIC_MESREFERENCIA,
       A.HORIMETRO,
       MIN(X.KMINI) AS UMVEIC_ODOMINICIAL,
       MAX(X.KMFIM) AS UMVEIC_ODOMFINAL,
       0 AS UMVEIC_HORAMAQUINA
  FROM PORTARIA X
)") +
                        // A fuel requisition of the vehicle, asked once per plate
                        // that left in the month (the exits are many more than
                        // the plates; joined, every exit would meet every
                        // requisition of the year before the grouping folds them).
                        QStringLiteral(R"( INNER JOIN (SELECT Y.PLACA
               FROM (SELECT DISTINCT Z.PLACA FROM PORTARIA Z WHERE )") +
                        Layout::FiltroMes(QStringLiteral("Z.SAIDA")) + QStringLiteral(R"() Y
              WHERE EXISTS (SELECT 1
                              FROM ICADREQ IC
                             INNER JOIN REQUI R ON R.REQUI = IC.REQUI
                             INNER JOIN CADEST E ON E.CADPRO = IC.CADPRO
                             WHERE IC.PLACA = Y.PLACA
                               AND R.SAID = 'S'
                               AND E.TIPOPRO = 'C')) P ON P.PLACA = X.PLACA
  LEFT JOIN VEICULO A ON A.PLACA = X.PLACA
  LEFT JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_BEM_PAR
  LEFT JOIN PT_CADPATS C ON C.CODIGO_SET = B.CODIGO_SET_PAT
  LEFT JOIN PT_CADPATD D ON D.CODIGO_DES = C.CODIGO_DES_SET
 WHERE )") + Layout::FiltroMes(QStringLiteral("X.SAIDA")) + Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA_DES")) +
                        QStringLiteral(R"(
 GROUP BY 1, 2, 3, 4
 ORDER BY 1, 2, 3)");
    return {sql, Layout::ParametrosMes(g)};
}

class TUsoMensalVeiculo : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaUSO_MENSAL_VEICULO(g); }
    void Linha(TRegistro &r) override
    {
        // EXTRACT returns a bare number, so March arrives as "3" and is written "03".
        r.Define("UMVEIC_MesReferencia", StrZero(2, r("UMVEIC_MESREFERENCIA")));
        // Without an odometer the readings mean nothing, so none of the fields below is defined
        // for such a vehicle.
        if (r("HORIMETRO") != QLatin1String("S"))
            return;
        // Fifteen digits fit in a 64-bit integer, so the conversions below cannot overflow at this
        // width; text that is not a whole number converts to 0.
        const QString inicial = StrZero(15, r("UMVEIC_ODOMINICIAL"));
        const QString final = StrZero(15, r("UMVEIC_ODOMFINAL"));
        // Distance between the month's extreme readings, not the sum of the trips: 1120 less 1000
        // gives 120, including any distance covered between one return and the next exit.
        r.Define("UMVEIC_KmRodado", QString::number(final.toLongLong() - inicial.toLongLong()));
        // Going through a number removes the zeros just added: "000000000001000" is written
        // "1000".
        r.Define("UMVEIC_OdomInicial", QString::number(inicial.toLongLong()));
        r.Define("UMVEIC_OdomFinal", QString::number(final.toLongLong()));
        r.Define("UMVEIC_HoraMaquina", QStringLiteral("0.00"));
    }
};

// ---------------------------------------------------------------------------
// SEGURO_OBRIGATORIO_VEICULO

TConsulta ConsultaSEGURO_OBRIGATORIO_VEICULO(const TGeracao &g)
{
    // Selected by the payment date alone, whatever the month the asset was acquired in. The inner
    // joins of kBemDoVeiculo leave out vehicles without an asset; Prepara warns of those that have
    // requisitions.
    const QString sql = QStringLiteral(R"(
SELECT D.EMPRESA_DES AS EMPRESA,
       COALESCE(A.IDENTIFIC_QZV, A.PLACA) AS VEIC_IDENTIFICACAO,
       A.DTPAGODPVAT AS SGVEIC_DATA,
       A.VRPAGODPVAT AS SGVEIC_VALOR
  FROM VEICULO A)") + kBemDoVeiculo +
                        QStringLiteral(R"(
 WHERE )") + Layout::FiltroMes(QStringLiteral("A.DTPAGODPVAT")) +
                        Layout::FiltroEntidade(g, QStringLiteral("D.EMPRESA_DES"));
    return {sql, Layout::ParametrosMes(g)};
}

class TSeguroObrigatorioVeiculo : public TArquivoLayout {
    TConsulta Consulta(const TGeracao &g) const override { return ConsultaSEGURO_OBRIGATORIO_VEICULO(g); }

    // The plates fed by the entity's requisitions whose insurance was paid
    // in the month but which are no asset's vehicle: a warning each, and
    // nothing written for them.
    void Prepara(TGeracao &g) override
    {
        // From the few vehicles paid in the month to their requisitions
        // (the requisitions are many).
        const QString sql = QStringLiteral(R"(
SELECT DISTINCT IC.EMPRESA, IC.PLACA
  FROM VEICULO V
 INNER JOIN ICADREQ IC ON IC.PLACA = V.PLACA
 WHERE )") + Layout::FiltroMes(QStringLiteral("V.DTPAGODPVAT")) +
                            Layout::FiltroEntidade(g, QStringLiteral("IC.EMPRESA")) + QStringLiteral(R"(
   AND IC.PLACA NOT IN (SELECT A.PLACA FROM VEICULO A)") +
                            kBemDoVeiculo + QStringLiteral(R"()
 ORDER BY IC.EMPRESA, IC.PLACA)");
        // DISTINCT gives one row per entity and plate, however many requisitions the vehicle has.
        // The NOT IN list is built with the same joins as the main query, so a plate warned of
        // here is one that those joins leave out.
        QSqlQuery q = DM->Conexao.Exec(sql, Layout::ParametrosMes(g));
        int linha = 0;
        while (q.next()) {
            ++linha;
            // Set inside the loop, so the run is marked as having warnings only when at least one
            // such plate is found.
            g.Advertencia = true;
            // Column 1 is the plate, column 0 being the entity; the line number passed to the log
            // counts these warnings from 1.
            g.Log(QStringLiteral("Veículo pago o Seguro Obrigatório porém não cadastrado no patrimônio. Ignorado para "
                                 "geração! (Veiculo Placa: ") +
                      q.value(1).toString() + QLatin1Char(')'),
                  kCadastroVeiculos, linha);
        }
    }

    void Linha(TRegistro &r) override
    {
        // The query selects on the payment date only, so a vehicle can arrive here with a date but
        // no amount.
        if (Empty(r("SGVEIC_VALOR")))
            r.Erro(QStringLiteral("Valor de pagamento do Seguro Obrigatório não foi Informado (Veiculo Placa: ") +
                       r("VEIC_IDENTIFICACAO") + QLatin1Char(')'),
                   kCadastroVeiculos);
        // The year is the run's own rather than one read from the row, which carries only the
        // payment date and value.
        r.Define("SGVEIC_Exercicio", r.g.Ano());
    }
};

} // namespace

void RegistraVeiculos()
{
    // As with the stock files, each first name has to match its entry in MetodosPatrimonio(),
    // which sets the running order; the order of these calls does not.
    RegistraArquivo<TVeiculo>(QStringLiteral("VEICULO"), QStringLiteral("Veiculo"));
    RegistraArquivo<TUsoMensalVeiculo>(QStringLiteral("USO_MENSAL_VEICULO"), QStringLiteral("Uso_Mensal_Veiculo"));
    RegistraArquivo<TSeguroObrigatorioVeiculo>(QStringLiteral("SEGURO_OBRIGATORIO_VEICULO"),
                                               QStringLiteral("SEGURO_OBRIGATORIO_VEICULO"));
}
