#include "reports/ui/JanelasAnexos.h"

#include "reports/AnexosBalancete.h"
#include "reports/AnexosContribuicao.h"
#include "reports/AnexosDespesa.h"
#include "reports/AnexosDigitados.h"
#include "reports/AnexosPatrimonio.h"
#include "reports/AnexosRepasses.h"
#include "reports/RegistroAnexos.h"
#include "reports/TermoVerificacao.h"
#include "reports/ui/UAnexoXXVI.h"
#include "reports/ui/UDigAnexos.h"
#include "reports/ui/UDigContribuicao.h"
#include "reports/ui/UAnexos.h"

#include <map>
#include <mutex>

namespace {

template <class T>
std::map<int, T> &registro()
{
    static std::map<int, T> r;
    return r;
}

template <class T>
const T *procura(int item)
{
    const auto &r = registro<T>();
    const auto it = r.find(item);
    return it == r.end() ? nullptr : &it->second;
}

} // namespace

namespace JanelasAnexos {

void RegistraImpressao(int item, Impressao impressao) { registro<Impressao>()[item] = std::move(impressao); }
void RegistraDigitacao(int item, Digitacao digitacao) { registro<Digitacao>()[item] = std::move(digitacao); }
const Impressao *ImpressaoDe(int item) { return procura<Impressao>(item); }
const Digitacao *DigitacaoDe(int item) { return procura<Digitacao>(item); }

} // namespace JanelasAnexos

bool ImprimeAnexo(const DescricaoAnexo &descricao, const ContextoAnexo &contexto, QWidget *parent)
{
    ImpressaoAnexo imp(descricao, contexto);
    return imp.Prepara().print(parent);
}

bool ImprimeAnexo(int item, const ContextoAnexo &contexto, QWidget *parent)
{
    const DescricaoAnexo *d = RegistroAnexos::Descricao(item);
    return d && ImprimeAnexo(*d, contexto, parent);
}

void RegistraAnexosDoPrograma()
{
    static std::once_flag registrados;
    std::call_once(registrados, [] {
        // Annexes printed from the monthly balances.
        RegistraAnexosBalancete();
        // Transfers and agreements; advances, per diems, procurement and
        // contracts.
        RegistraAnexosRepasses();
        RegistraAnexosDespesa();
        // Assets and bank accounts; annex XXVI from its window, shown
        // modally with only "C- Compras" ticked at every opening.
        RegistraAnexosPatrimonio();
        JanelasAnexos::RegistraImpressao(ItensAnexo::XXVI, [](TFrmAnexos &hub) {
            TFrmAnexoXXVI janela(hub.Contexto(), &hub);
            janela.exec();
        });
        // The balance verification statement.
        RegistraTermo();
        // The responsible persons and the annexes printed from the annex
        // tables.
        RegistraAnexosDigitados();
        // Contributions to the social-security regimes: the prints, the
        // entry forms and the fill and carry the hub offers them.
        RegistraAnexosContribuicao();
        JanelasAnexos::RegistraDigitacao(ItensAnexo::VII, [](TFrmAnexos &hub) { return NovoFrmDigVII(&hub); });
        JanelasAnexos::RegistraDigitacao(ItensAnexo::VIII, [](TFrmAnexos &hub) { return NovoFrmDigVIII(&hub); });
        RegistroAnexos::RegistraPreenchimento(
            [](const QString &tipo, const QString &entidade, const QString &mes) { MontaDadosAnexos(tipo, entidade, mes); },
            [](const QString &tipo, const QString &entidade, const QString &ano) {
                AtualizarSaldoAnterior_Atual(tipo, entidade, ano);
            });
        // The entry forms of the annexes the user keys in (XXIII to XLII).
        RegistraDigitacaoAnexos();
    });
}
