/*
 * Builds the annex hub's list once and gives read-only access to it. The literal rows of kLinhas
 * are turned by monta into ItemAnexo records: texts are decoded, option bits become booleans, and
 * form and report names are derived from the annex number. Two records then get their own entity
 * condition, found by their ItensAnexo index. CatalogoAnexos keeps the finished vector and
 * ItemDoCatalogo looks items up in it by position. Row order is therefore part of the contract:
 * moving or inserting a row without changing ItensAnexo would patch the wrong annexes and shift
 * the item numbers.
 */
#include "reports/CatalogoAnexos.h"

namespace {

// What the hub shows besides the month group.
enum Mostra : unsigned {
    // The values are separate powers of two, so a row can combine them with | and monta can test
    // each one alone. Annex II has Ent | Sub | Ana, which is 1 + 2 + 4 = 7. A new option needs the
    // next free bit, 32.
    Nada = 0,
    Ent = 1,      // entity group
    Sub = 2,      // subtotals
    Ana = 4,      // analytic accounts only
    Dig = 8,      // entry button
    Nota = 16,    // advances note
};

// One row of the table below, made of pointers to string literals, so nothing is owned or freed.
// The rows are filled by position: since five of the six fields are strings, swapping two of them
// here or in a row would still compile and put the texts in the wrong place.
struct Linha {
    const char *legenda;
    // The number also decides the form and report names in monta; an empty one selects the names
    // of the balance verification statement.
    const char *numero;
    const char *titulo;
    // Query text copied as it stands, blanks and letter case included. An empty prefix marks an
    // annex without an entity condition, as in XVI, whose options are Nada as well.
    const char *prefixo;
    // Held as unsigned because joining two Mostra values with | gives an integer, which would not
    // convert back to the enum without a cast.
    unsigned mostra;
    // Empty where the row names no entry form; monta copies it without looking at the Dig bit, so
    // the two are set separately in each row.
    const char *digitacao;
};

// Captions and titles as the court's users know them, spelling included.
const Linha kLinhas[] = {
    {"Anexo I - Cadastro dos Responsáveis", "I", "Cadastro dos Responsáveis", " AND A.EMPRESA = ", Ent, ""},
    {"Anexo II - Balancete de Verificação do Sistema Financeiro", "II",
     "Balancete de Verificação do Sistema Financeiro", "  AND A.UG = ", Ent | Sub | Ana, ""},
    {"Anexo III - Balancete de Verificação do Sistema Orçamentário", "III",
     "Balancete de Verificação do Sistema Orçamentário", " AND A.UG = ", Ent | Sub, ""},
    {"Anexo IV - Identificação das Ocorrências Mensais Relativas aos Repasses Concedidos", "IV",
     "Demonstrativo Analítico das Ocorrências Mensais Relativas aos Repasses Concedidos", "AND B.EMPRESA = ", Ent,
     ""},
    {"Anexo V - Demonstrativo Analítico dos Repasses Recebidos", "V",
     "Demonstrativo Analítico dos Repasses Recebidos", "AND B.EMPRESA = ", Ent, ""},
    {"Anexo VI - Demonstrativo Analítico das Ocorrências Mensais relativas as Receitas e Despesas "
     "Extra-Orçamentárias",
     "VI", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Receitas e Despesas Extra-Orçamentárias",
     " and a.ug = ", Ent, ""},
    {"Anexo VII - Demonstrativo Analítico das Ocorrências Mensais relativas às Contribuições Previdenciárias ao "
     "RPPS",
     "VII", "Demonstrativo Analítico das Ocorrências Mensais Relativas às Contribuições Previdenciárias",
     "AND ENTIDADE = ", Ent | Dig, "TFrmDigVII"},
    {"Anexo VIII - Demonstrativo Analítico das Ocorrências Mensais relativas às Contribuições Previdenciárias ao "
     "RGPS - INSS",
     "VIII", "Demonstrativo Analítico das Ocorrências Mensais Relativas às Contribuições Previdenciárias",
     "AND ENTIDADE = ", Ent | Dig, "TFrmDigVIII"},
    {"Anexo IX - Demonstrativo Analítico das Ocorrências Mensais relativas a Adiantamentos Concedidos", "IX",
     "Demonstrativo Analítico das Ocorrências Mensais Relativas a Adiantamentos Concedidos", "AND C.EMPRESA = ",
     Ent | Nota, ""},
    {"Anexo X - Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas", "X",
     "Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas", "AND B.EMPRESA = ",
     Ent | Dig, ""},
    {"Anexo XVI - Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios "
     "Abertos",
     "XVI", "Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios Abertos", "",
     Nada, ""},
    {"Anexo XVII - Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios "
     "Homologados",
     "XVII", "Demonstrativo Analítico das Ocorrências Mensais Relativas aos Procedimentos Licitatórios Homologados",
     "AND (DESDIS.EMPRESA = ", Ent, ""},
    {"Anexo XVIII - Demonstrativo Analítico das Ocorrências Mensais relativas a Contratos e Instrumentos "
     "Congêneres",
     "XVIII", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Contratos e Instrumentos Congêneres",
     "AND A.EMPRESA = ", Ent, ""},
    {"Anexo XIX - Demonstrativo Analítico das Ocorrências Mensais relativas a Alterações Contratuais", "XIX",
     "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações Contratuais", "AND CON.EMPRESA = ", Ent,
     ""},
    {"Anexo XX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios", "XX",
     "Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios", "AND A.EMPRESA = ", Ent, ""},
    {"Anexo XXI - Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios", "XXI",
     "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios", "AND B.EMPRESA = ", Ent,
     ""},
    {"Anexo XXII - Demonstrativo Analítico das Ocorrências Mensais relativas a Transferências de Convênios - "
     "Recebidas e Concedidas",
     "XXII",
     "Demonstrativo Analítico das Ocorrências Mensais Relativas a Transfêrencias de Convênios - Recebidas e "
     "Concedidas",
     "AND A.EMPRESA = ", Ent, ""},
    {"Anexo XXIII - Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício", "XXIII",
     "Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício", "AND ENTIDADE = ", Ent | Dig,
     "TFrmDigXXIII"},
    {"Anexo XXIV - Demonstrativo Analítico das Ocorrências Mensais relativas a Benefícios Fiscais Concedidos",
     "XXIV", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Benefícios Fiscais Concedidos",
     "AND ENTIDADE = ", Ent | Dig, "TFrmDigXXIV"},
    {"Anexo XXV - Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais", "XXV",
     "Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais", "AND ENTIDADE = ", Ent | Dig,
     "TFrmDigXXV"},
    {"Anexo XXVI - Demonstrativo Analítico das Ocorrências Mensais relativas a Bens Móveis e Imóveis Adquiridos",
     "XXVI", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Bens Móveis e Imóveis Adquiridos",
     "AND d.empresa_des = ", Ent, ""},
    {"Anexo XXVII - Demonstrativo Analítico das Ocorrências Mensais relativas a Bens Móveis e Imóveis Baixados",
     "XXVII", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Bens Móveis e Imóveis Baixados",
     "AND D.EMPRESA_DES = ", Ent, ""},
    {"Anexo XXVIII - Demonstrativo Analítico das Contas Bancárias", "XXVIII",
     "Demonstrativo Analítico das Contas Bancárias", "AND A.EMPRESA = ", Ent, ""},
    {"Anexo XXIX - Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no Mês", "XXIX",
     "Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no Mês", "AND ENTIDADE = ", Ent | Dig,
     "TFrmDigXXIX"},
    {"Anexo XXX - Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos do Mês", "XXX",
     "Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos no Mês", "AND ENTIDADE = ", Ent | Dig,
     "TFrmDigXXX"},
    {"Anexo XXXII - Demonstrativo Analítico da Utilização dos Recursos", "XXXII",
     "Demonstrativo Analítico da Utilização dos Recursos", "AND ENTIDADE = ", Ent | Dig, "TFrmDigXXXII"},
    {"Anexo XXXIII - Demonstrativo do Valor Total da Remuneração Utilizada como Base de Cálculo da Contribuição "
     "Previdenciária",
     "XXXIII",
     "Demonstrativo do Valor Total da Remuneração Utilizada como Base de Cálculo da Contribuição Previdenciária",
     "AND ENTIDADE = ", Ent | Dig, "TFrmDigXXXIII"},
    {"Anexo XXXIV - Demonstrativo das Alíquotas de Contribuição ao RPPS", "XXXIV",
     "Demonstratívo das Alíquotas de Contribuição ao RPPS", "AND ENTIDADE = ", Ent | Dig, "TFrmDigXXXIV"},
    {"Anexo XLI - Demosntrativo das Despesas com Manutenção do RPPS no Exercício", "XLI",
     "Demonstrativo das Despesas com Manutenção do RPPS no Exercício", "AND ENTIDADE = ", Ent | Dig, "TFrmDigXLI"},
    {"Anexo XLII - Justificativas para o não-envio dos Documentos/Informações", "XLII",
     "Justificativas para o não-envio dos Documentos/Informações", "AND ENTIDADE = ", Ent | Dig, "TFrmDigXLII"},
    {"Anexo XXXX - Termo de Verificação de Saldo", "", "Termo de Verificação de Saldo", "AND descon.EMPRESA = ", Ent,
     ""},
};

// Makes the records in two passes: the loop fills what follows from a row by a common rule, and
// the lines after it set the exceptions. The exceptions have to come last, because the loop gives
// each record the default suffix.
std::vector<ItemAnexo> monta()
{
    std::vector<ItemAnexo> itens;
    int i = 0;
    for (const Linha &l : kLinhas) {
        ItemAnexo a;
        a.item = i++;
        // The literals contain accented letters in UTF-8. Decoding them as Latin-1 would turn each
        // such letter into two wrong characters.
        a.legenda = QString::fromUtf8(l.legenda);
        a.numero = QString::fromUtf8(l.numero);
        a.titulo = QString::fromUtf8(l.titulo);
        a.prefixoEntidade = QString::fromUtf8(l.prefixo);
        a.sufixoEntidade = QStringLiteral(" ");
        a.digitacao = QString::fromUtf8(l.digitacao);
        // The masked value is a number, and anything other than zero becomes true: for annex II, 7
        // & Sub is 2, hence true, while 7 & Dig is 0, hence false. The assignment also overrides
        // the member's default of true, so annex XVI, with Nada, ends up without the entity group.
        a.entidade = l.mostra & Ent;
        a.subTotal = l.mostra & Sub;
        a.analitica = l.mostra & Ana;
        a.botaoDigita = l.mostra & Dig;
        a.notaIX = l.mostra & Nota;
        // The statement has no number to build names from, so its form and report names are fixed.
        // Without this branch they would be the bare "TFrmAnexo" and "RelAnexo".
        if (a.numero.isEmpty()) {
            a.formulario = QStringLiteral("TFrmTermo");
            a.relatorio = QStringLiteral("relatorio");
        } else {
            // The Roman number is appended unchanged: "VII" gives "TFrmAnexoVII" and
            // "RelAnexoVII". Since stored layouts are found by these names, altering a row's
            // number also cuts the link to layouts already saved.
            a.formulario = QStringLiteral("TFrmAnexo") + a.numero;
            a.relatorio = QStringLiteral("RelAnexo") + a.numero;
        }
        itens.push_back(a);
    }
    // Annex I compares the code with a blank after it inside the quotes;
    // annex XVII also takes the procurement rows without an allotment.
    itens[ItensAnexo::I].codigoComBranco = true;
    // The blank already stands inside the quotes here, so the default one after the code is
    // dropped.
    itens[ItensAnexo::I].sufixoEntidade.clear();
    // Closes the parenthesis that this annex's prefix opens in "AND (DESDIS.EMPRESA = "; the two
    // texts must be changed together. The parentheses are needed because AND binds tighter than OR
    // in SQL: without them, rows with a null DESDIS.EMPRESA would pass whatever the conditions
    // before it say.
    itens[ItensAnexo::XVII].sufixoEntidade = QStringLiteral(" OR DESDIS.EMPRESA IS NULL) ");
    return itens;
}

} // namespace

// The list is built on the first call and kept until the program ends. C++ guarantees that this
// initialization runs once even when threads call at the same time. As the vector is const and
// never grows, references and pointers into it stay valid for callers that keep them.
const std::vector<ItemAnexo> &CatalogoAnexos()
{
    static const std::vector<ItemAnexo> itens = monta();
    return itens;
}

// Gives a pointer into the shared catalogue, which the caller must not delete. The sign is tested
// before the conversion to size_t, where -1 would become a huge index; -1 is also the value of an
// ItemAnexo not yet filled, and it yields nullptr. With 31 records, 30 is the last index accepted.
const ItemAnexo *ItemDoCatalogo(int item)
{
    const auto &c = CatalogoAnexos();
    return item >= 0 && item < int(c.size()) ? &c[size_t(item)] : nullptr;
}
