#pragma once
// The social-security and RPPS investment files.
#include <QString>

#include <vector>

void RegistraGeradoresPrevidencia();

// The methods of the family, in the order of the monthly chain.
const std::vector<QString> &MetodosPrevidencia();
