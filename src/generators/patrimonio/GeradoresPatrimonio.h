#pragma once
// The asset register, stock-movement and vehicle files; the asset
// commissions with their depreciation, revaluation and inventory acts, and
// the loans for use.
#include <QString>

#include <vector>

void RegistraGeradoresPatrimonio();

// The asset register, stock-movement and vehicle methods, in the order of
// the monthly chain.
const std::vector<QString> &MetodosPatrimonio();

// The commission, depreciation, revaluation, loan and inventory methods, in
// the order of the monthly chain.
const std::vector<QString> &MetodosComissoesPatrimonio();

// Registration of each unit's generators.
void RegistraBens();
void RegistraMovimentoMaterial();
void RegistraVeiculos();
void RegistraComissoesBens();
void RegistraReavaliacoes();
void RegistraComodatos();
