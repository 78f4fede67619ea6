/*
 * Turns code tables kept in spreadsheets into XML data packets, and joins two yearly packets into
 * one. A fixed list of table descriptions, built on first use, drives both jobs: the combo text
 * picks a description, and its field list shapes an in-memory dataset that is filled record by
 * record. GeraArquivoXML fills it from a worksheet, CriaXMLUnificado from the 2015 and 2016 files,
 * the second of which bears the name the import writes. Both save as their last step, so a failed
 * check before it returns a message and leaves the disk alone.
 */
#include "engine/ImportaXLS.h"

#include "app/Caminho.h"
#include "app/Funcoes.h"
#include "platform/ClientDataSet.h"
#include "platform/FileFinder.h"
#include "platform/Spreadsheet.h"
#include "platform/Win1252.h"

#include <QFileInfo>

namespace ImportaXLS {

namespace {

// Begins with a space because it is appended to a finished sentence.
const QString kNadaGravado = QStringLiteral(" Nada foi gravado.");

// The values of each entry are name, width, spreadsheet column and zero padding; without the
// fourth the cell is copied as it is. Here a code "5" becomes "05".
std::vector<TCampoImportacao> especificacao(const QString &prefixo)
{
    return {{QStringLiteral("EXERCICIO"), 4, 1},
            {prefixo + QStringLiteral("_CODIGO"), 2, 2, 2},
            {prefixo + QStringLiteral("_DESCRICAO"), 250, 3},
            {prefixo + QStringLiteral("_TIPO"), 1, 4}};
}

// The code's size is left to the caller: 6 and 6 turn "12" into "000012", while 1 and 0 copy a
// one-character code without padding.
std::vector<TCampoImportacao> destinacao(const QString &prefixo, int largura, int zeros)
{
    return {{QStringLiteral("EXERCICIO"), 4, 1},
            {prefixo + QStringLiteral("_CODIGO"), largura, 2, zeros},
            {prefixo + QStringLiteral("_DESCRICAO"), 250, 3}};
}

QStringList anuais(const QString &base)
{
    return {base + QStringLiteral("_2015.XML"), base + QStringLiteral("_2016.XML")};
}

std::vector<TTabelaImportacao> montaTabelas()
{
    std::vector<TTabelaImportacao> t;
    // The returned pointer is good only until the next call, since push_back may move the whole
    // vector. Use it at once, as the calls below do.
    auto mais = [&t](const QString &base, std::vector<TCampoImportacao> campos, bool unifica) {
        TTabelaImportacao tab;
        tab.combo = base + QStringLiteral("_2016.xlsx");
        tab.arquivo = base + QStringLiteral("_2016.XML");
        tab.campos = std::move(campos);
        // A table added without this keeps unificado empty, which is how CriaXMLUnificado knows to
        // refuse it.
        if (unifica) {
            tab.unificado = base + QStringLiteral(".XML");
            tab.anuais = anuais(base);
        }
        t.push_back(std::move(tab));
        return &t.back();
    };
    mais(QStringLiteral("DESTINACAO_RECURSO"), destinacao(QStringLiteral("DESTREC"), 6, 6), true);
    mais(QStringLiteral("DESTINACAO_RECURSO_IDUSO"), destinacao(QStringLiteral("DRIDS"), 1, 0), true);
    mais(QStringLiteral("DESTINACAO_RECURSO_GRUPO"), destinacao(QStringLiteral("DRGRP"), 1, 0), true);
    mais(QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC"), especificacao(QStringLiteral("DRESP")), false);
    // Typed by the user: not an item of the combo.
    mais(QStringLiteral("ESPECIFICACAO_RECURSO"), especificacao(QStringLiteral("DRESP")), false)->item = false;
    // Dataset order and sheet order differ here: ECQZV_EXERCICIO is the last field but comes from
    // column 1, and ECQZV_CODIGO has column 0, so the import leaves it blank. The 16 characters of
    // ESPRC_CODIGO just hold the dotted form, 10 digits and 6 points. The pointer stays good for
    // the lines below because no table is added after this one.
    TTabelaImportacao *receita = mais(QStringLiteral("ESPECIFICACAO_RECEITA"),
                                      {{QStringLiteral("ECQZV_CODIGO"), 11, 0},
                                       {QStringLiteral("ESPRC_CODIGO"), 16, 2},
                                       {QStringLiteral("ESPRC_TIPO_CONTA"), 1, 4},
                                       {QStringLiteral("ESPRC_CONTA_PAI"), 10, 5},
                                       {QStringLiteral("ESPRC_DESCRICAO"), 250, 3},
                                       {QStringLiteral("ECQZV_EXERCICIO"), 4, 1}},
                                      true);
    // Positions in campos, counted from 0. The default description position, 2, would be
    // ESPRC_TIPO_CONTA here, so both must follow any change in the field order.
    receita->campoCodigo = 1;
    receita->campoDescricao = 4;
    receita->pontua2016 = true;
    return t;
}

// Fields are added in the order of campos, which lets the callers use one index for both t->campos
// and xml.Fields.
void defineCampos(ClientDataSet &ds, const TTabelaImportacao &t)
{
    ds.Close();
    ds.ClearFields();
    for (const TCampoImportacao &c : t.campos)
        ds.AddField(c.nome, FieldType::String, c.largura);
    ds.CreateDataSet();
}

// The first value of the current record that the ANSI file cannot hold.
QString foraDoAnsi(const ClientDataSet &ds)
{
    for (const QVariant &v : ds.CurrentValues()) {
        const QString c = Win1252::firstOutside(v.toString());
        if (!c.isEmpty())
            return c;
    }
    return {};
}

// The file `nome` of `pasta`, as it is spelled on disk when it exists.
QString arquivoNaPasta(const QString &pasta, const QString &nome)
{
    return FileFinder::resolve(NativePath(pasta) + nome);
}

Resultado falha(const QString &mensagem)
{
    return {false, mensagem, 0};
}

// The answer is ok when the folder exists; the callers pass it on only when it is not. An empty
// path is refused before it is resolved.
Resultado pastaAusente(const QString &pasta)
{
    if (!pasta.isEmpty() && QFileInfo(FileFinder::resolve(NativePath(pasta))).isDir())
        return {true, {}, 0};
    return falha(QStringLiteral("Pasta \"") + pasta + QStringLiteral("\" não encontrada.") + kNadaGravado);
}

} // namespace

const std::vector<TTabelaImportacao> &Tabelas()
{
    // Built once and not changed afterwards, so the pointers Tabela hands out stay good for the
    // rest of the run.
    static const std::vector<TTabelaImportacao> tabelas = montaTabelas();
    return tabelas;
}

const TTabelaImportacao *Tabela(const QString &combo)
{
    // Tables with item false are searched too, which is what makes a typed name work although
    // ItensCombo leaves it out.
    for (const TTabelaImportacao &t : Tabelas())
        if (t.combo == combo)
            return &t;
    return nullptr;
}

QStringList ItensCombo()
{
    QStringList itens;
    for (const TTabelaImportacao &t : Tabelas())
        if (t.item)
            itens << t.combo;
    return itens;
}

// mid gives an empty text past the end, so the six points are written whatever the length: "1112"
// becomes "1.1.1.2..." and characters after the tenth are dropped. The code must come without
// points, or it would be cut in the wrong places.
QString CodigoReceitaPontuado(const QString &codigo)
{
    const QChar p = u'.';
    return codigo.mid(0, 1) + p + codigo.mid(1, 1) + p + codigo.mid(2, 1) + p + codigo.mid(3, 1) + p +
           codigo.mid(4, 2) + p + codigo.mid(6, 2) + p + codigo.mid(8, 2);
}

Resultado GeraArquivoXML(const QString &planilha, const QString &combo, const QString &pasta,
                         const Progresso &progresso)
{
    const QString arquivo = FileFinder::resolve(NativePath(planilha));
    if (planilha.isEmpty() || !QFileInfo(arquivo).isFile())
        return falha(QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!"));
    const TTabelaImportacao *t = Tabela(combo);
    if (!t)
        return falha(QStringLiteral("Tabela não reconhecida: \"") + combo + QStringLiteral("\".") + kNadaGravado);
    if (Resultado r = pastaAusente(pasta); !r.ok)
        return r;

    Spreadsheet::Sheet folha;
    // Only the reading is guarded: its error becomes a message for the user, while one raised by
    // SaveToFile further down reaches the caller.
    try {
        folha = Spreadsheet::readFirstSheet(arquivo);
    } catch (const EInOutError &) {
        return falha(QStringLiteral("Arquivo não é uma planilha .xls ou .xlsx legível, Importação Cancelada!!!"));
    }

    ClientDataSet xml(QStringLiteral("CdsXML"));
    defineCampos(xml, *t);
    const int total = folha.usedRows;
    // Row 1 is not read. Column 2 holds the code in every table, so the first blank code ends the
    // import even when later rows are filled.
    for (int linha = 2; linha <= total; ++linha) {
        if (folha.cell(linha, 2).trimmed().isEmpty())
            break;
        xml.Append();
        for (size_t i = 0; i < t->campos.size(); ++i) {
            const TCampoImportacao &c = t->campos[i];
            if (!c.coluna)
                continue;
            const QString valor = folha.cell(linha, c.coluna);
            xml.Fields(int(i)).SetAsString(c.zeros ? StrZero(c.zeros, valor) : valor);
        }
        // Checked before Post, while the sheet row is at hand for the message. Returning here also
        // discards the rows already accepted, as they exist only in memory.
        const QString fora = foraDoAnsi(xml);
        if (!fora.isEmpty())
            return falha(QStringLiteral("O caractere \"%1\" da linha %2 da planilha não existe na página de código "
                                        "Windows-1252 do arquivo \"%3\".")
                             .arg(fora)
                             .arg(linha)
                             .arg(t->arquivo) +
                         kNadaGravado);
        xml.Post();
        // With 11 used rows, row 2 reports 1 of 10. When a blank code ends the loop early, feitas
        // never reaches total.
        if (progresso)
            progresso(linha - 1, total - 1, xml.Fields(t->campoCodigo).AsString() + QStringLiteral(" - ") +
                                            xml.Fields(t->campoDescricao).AsString());
    }
    xml.SaveToFile(arquivoNaPasta(pasta, t->arquivo), ClientDataSet::FileFormat::XmlAnsi);
    return {true, QStringLiteral("Arquivos Gerados Com Sucesso!"), xml.RecordCount()};
}

Resultado CriaXMLUnificado(const QString &combo, const QString &pasta)
{
    const TTabelaImportacao *t = Tabela(combo);
    if (!t)
        return falha(QStringLiteral("Tabela não reconhecida: \"") + combo + QStringLiteral("\".") + kNadaGravado);
    if (t->unificado.isEmpty())
        return falha(QStringLiteral("Esta tabela não tem arquivo unificado."));
    if (Resultado r = pastaAusente(pasta); !r.ok)
        return r;
    // Both files are located before either is loaded, so a missing second file is reported without
    // reading the first.
    QStringList caminhos;
    for (const QString &nome : t->anuais) {
        const QString c = FileFinder::findInDir(NativePath(pasta), nome);
        if (c.isEmpty())
            return falha(QStringLiteral("Arquivo \"") + nome + QStringLiteral("\" não encontrado.") + kNadaGravado);
        caminhos << c;
    }

    ClientDataSet xml(QStringLiteral("CdsXML"));
    defineCampos(xml, *t);
    for (qsizetype a = 0; a < caminhos.size(); ++a) {
        ClientDataSet origem(a == 0 ? QStringLiteral("CdsTemp1") : QStringLiteral("CdsTemp2"));
        origem.LoadFromFile(caminhos[a]);
        // Position 1 in anuais is the 2016 file; the codes of the 2015 file are copied as they
        // stand.
        const bool pontua = t->pontua2016 && a == 1;
        for (origem.First(); !origem.Eof(); origem.Next()) {
            xml.Append();
            for (size_t i = 0; i < t->campos.size(); ++i) {
                // Looking up by name lets a yearly file keep its fields in another order. A field
                // it lacks stays empty in the joined record, and one that campos does not list is
                // not carried over.
                const Field *f = origem.FindField(t->campos[i].nome);
                if (!f)
                    continue;
                QString valor = f->AsString();
                // An empty code has to stay empty, since dotting it would give a text of six
                // points.
                if (pontua && i == size_t(t->campoCodigo) && !valor.isEmpty())
                    valor = CodigoReceitaPontuado(valor);
                xml.Fields(int(i)).SetAsString(valor);
            }
            const QString fora = foraDoAnsi(xml);
            // RecNo counts within the yearly file named in the message, not within the joined one.
            if (!fora.isEmpty())
                return falha(QStringLiteral("O caractere \"%1\" do registro %2 de \"%3\" não existe na página de "
                                            "código Windows-1252 do arquivo \"%4\".")
                                 .arg(fora)
                                 .arg(origem.RecNo())
                                 .arg(t->anuais[a], t->unificado) +
                             kNadaGravado);
            xml.Post();
        }
    }
    xml.SaveToFile(arquivoNaPasta(pasta, t->unificado), ClientDataSet::FileFormat::XmlAnsi);
    return {true, QStringLiteral("Processo Efetuado !"), xml.RecordCount()};
}

} // namespace ImportaXLS
