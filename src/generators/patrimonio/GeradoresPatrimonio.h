#pragma once
// The asset register, stock-movement and vehicle files.
#include <QString>

#include <vector>

void RegistraGeradoresPatrimonio();

// The methods of the family, in the order of the monthly chain.
const std::vector<QString> &MetodosPatrimonio();

// Registration of each unit's generators.
void RegistraBens();
void RegistraMovimentoMaterial();
void RegistraVeiculos();
