/*
 * Keeps annex descriptions in a map by item number and the two fill routines in globals that stay
 * empty until registered, so a caller must test a routine before calling it.
 */
#include "reports/RegistroAnexos.h"

#include <map>

namespace {

std::map<int, DescricaoAnexo> &descricoes()
{
    static std::map<int, DescricaoAnexo> d;
    return d;
}

RegistroAnexos::Rotina g_monta;
RegistroAnexos::Rotina g_atualiza;

} // namespace

namespace RegistroAnexos {

void Registra(const DescricaoAnexo &descricao) { descricoes()[descricao.item.item] = descricao; }

const DescricaoAnexo *Descricao(int item)
{
    // Map nodes do not move, so the pointer stays valid while other items are registered;
    // registering this item again overwrites what it points to.
    const auto it = descricoes().find(item);
    return it == descricoes().end() ? nullptr : &it->second;
}

void RegistraPreenchimento(Rotina montaDados, Rotina atualizaSaldos)
{
    g_monta = std::move(montaDados);
    g_atualiza = std::move(atualizaSaldos);
}

const Rotina &MontaDados() { return g_monta; }
const Rotina &AtualizaSaldos() { return g_atualiza; }

} // namespace RegistroAnexos
