#pragma once
// Active debt (inscriptions, executions, write-offs) and public debt
// (register, opening balances, movements).
void RegistraGeradoresDivida();
