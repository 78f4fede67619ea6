#pragma once
// Shared routines of the program: text, number and date helpers, the layout
// field formatter Ret and the file routines. Free functions without state.
//
// Texts are QStrings (16-bit characters); a "blank" is the space character
// only. Numbers are written the Brazilian way: decimal comma, thousands
// point. Conversions that fail raise EConvertError (Exceptions.h) with its
// "'x' não é um valor inteiro válido" style of message.
#include "platform/SqlConnection.h"

#include <QString>
#include <QtGlobal>

class ClientDataSet;

// ---------------------------------------------------------------------------
// Text routines

// True when the text has no characters or holds blanks only.
bool Empty(const QString &texto);
// The text with every blank removed, inner ones included ("A B " -> "AB").
QString AllTrim(const QString &texto);
// The text without its trailing blanks; a text of blanks only keeps one.
QString RTrim(const QString &texto);
// Only the characters '0'..'9', in order.
QString OnlyDigit(const QString &texto);
// Same rule as OnlyDigit.
QString Peganumero(const QString &texto);
// True when the one-character text is one of "0123456789".
bool IsDigit(const QString &caracter);
// True when the one-character text is a blank or an ASCII letter.
bool IsCarac(const QString &caracter);
// Characters other than blanks, ASCII letters and digits become blanks, then
// the digits are removed, then one blank is appended.
QString OnlyCarac(const QString &texto);
// ASCII letters a-z upper-cased; every other character (accents too) kept.
QString Upper(const QString &texto);
// The rightmost n characters (the whole text when it is not longer).
QString Right(const QString &texto, int n);
// The character repeated count times; empty for count <= 0.
QString Replic(int count, QChar caracter);
// Every occurrence of c1 replaced by c2.
QString SubstituiChar(const QString &texto, QChar c1, QChar c2);
QString IifStr(bool condicao, const QString &texto1, const QString &texto2);

// ---------------------------------------------------------------------------
// Zero padding

// The digits of the text, left-padded with '0' to the width, then the
// rightmost width characters ("12-3" width 5 -> "00123"; "12345" width 3 ->
// "345").
QString StrZero(int tamanho, const QString &texto);
QString StrZero1(const QString &texto, int tamanho);
// As StrZero, keeping digits, ASCII letters and blanks.
QString StrZeroA(int tamanho, const QString &texto);
// The number's decimal text left-padded with '0' to the width, then the
// rightmost width characters (-5 width 3 -> "0-5").
QString IntZero(int tamanho, qint64 valor);
QString IntZero1(qint64 valor, int tamanho);
// The integer a text holds (blanks before it allowed); raises EConvertError
// otherwise.
int StrToInt(const QString &texto);

// ---------------------------------------------------------------------------
// Masks

// Digits of the code masked as CNPJ (14), CEI (12) or CPF (11); other counts
// give the digits alone.
QString MascaraCnpjCpfCei(const QString &codigo);
// Masks by kind "FONE", "CPF", "CNPJ", "IE" or "RG"; another kind returns the
// text unchanged.
QString MascaraCampos(const QString &texto, const QString &tipo);
// Eight digits as 99999-999; otherwise the text unchanged.
QString FormatarCEP(const QString &texto);

// ---------------------------------------------------------------------------
// Numbers

// The number right-aligned in a picture such as "###.###.##0,00" (halves
// rounded away from zero; thousands points where the picture has them).
QString Formatar(double valor, const QString &mascara);
// The number cut toward zero to two decimals, then written with the given
// significant digits, decimals and thousands points ("1.234,560").
QString Formatando(double valor, int precisao, int decimais);
// The number rounded to the given decimals, halves away from zero.
double Arredonda_decimal(double valor, int decimais);

// ---------------------------------------------------------------------------
// Revenue codes of the court

// Dots removed, right-padded with '0' to 12, first ten as 9.9.9.9.99.99.99.
QString AchaCODRE(const QString &codigo);
// Digits right-padded with '0' to 12, first ten as 9999.99.99.99.
QString FormataCODRE(const QString &codigo);
// Right-padded with '0' to 10 characters; a longer code is unchanged.
QString TAM(const QString &codigo);

// ---------------------------------------------------------------------------
// Dates and periods

// Month names, index 1 to 12 (index 0 is empty).
extern const QString Meses[13];

// Last day of the month as "28".."31"; empty for a month outside 1..12.
// Raises EConvertError when the month (or, for February, the year) is not an
// integer.
QString PegaDia(const QString &mes, const QString &ano);
bool AnoBiSexto(int ano);
// Number of the month's last day. Raises EConvertError for a month outside
// 1..12.
int Retorna_ultimo_dia_mes(quint16 mes, quint16 ano);
// Name of the month 1..12 ("Marco" without cedilla); empty outside that
// range; EConvertError when the text is not an integer.
QString MesExtenso(const QString &mes);
// The period ("MM/AAAA", "MM/AA", "AAAAMM" or "AAMM") moved back by count
// months, in the form of its input; two-digit years wrap from 00 to 99.
QString DecPeri(const QString &periodo, int quantidade);

// ---------------------------------------------------------------------------
// Layout field formatter

// Turns a source value (regional text: decimal comma, dates d/m/yyyy) into
// the text of a layout field. Tipo (compared upper-cased):
//   "D"   date -> "dd/MM/yyyy" ("00/00/0000" when empty)
//   "V"   amount -> "-1234.56" (two decimals, one when Tamanho is 1; ties to
//         even; "0.00" when empty)
//   "VNA" amount cut to two decimals, written with Tamanho decimals
//   "S"   the first Tamanho characters
//   "I"   the value, "0" when empty
// Another kind gives an empty text. A value that is not a date or number
// raises EConvertError; an amount beyond the 64-bit fixed-point range with
// four decimals raises EInvalidOp.
QString Ret(const QString &Tipo, const QString &Valor, int Tamanho);

// ---------------------------------------------------------------------------
// Files

// Deletes the regular files matching the mask (folder + name with the
// wildcards * and ?; '/' or '\' as separator). Hidden files (name starting
// with '.') and folders are left alone; files that cannot be deleted are
// skipped. Wildcard names match regardless of case; a name without
// wildcards names exactly one file.
void ApagaArquivos(const QString &mascara);
// Copies src onto dst (made writable first, replaced when it exists); then,
// when asked, deletes the source. False on any failure, and the target is
// left as it was; `motivo` then gets the message naming the file and the
// system's reason.
bool CopiandoArquivo(const QString &origem, const QString &destino, bool apagarOrigem, QString *motivo = nullptr);
// MD5 of the file's bytes as 32 upper-case hexadecimal digits. Raises
// EInOutError naming the file when it cannot be opened or read.
QString MtdMD5File(const QString &caminho);
// The file version of a Windows executable as its four numbers written
// together ("8.0.0.192" -> "800192"); "0" when it has none.
QString GetFileVersion(const QString &caminho);
// The version of this program as four numbers joined by ".".
QString GetBuildInfo();

// ---------------------------------------------------------------------------
// Database


// Runs one statement on the suite connection (opened first when closed),
// committing by itself unless the caller has a transaction open. Values go
// in `params` (":NAME" in the text). ExecSQL tells the user of a failure;
// ExecutaSQL answers false and shows nothing.
void ExecSQL(const QString &sql, const SqlParams &params = {});
bool ExecutaSQL(const QString &sql, const SqlParams &params = {});

// ---------------------------------------------------------------------------
// Message boxes

#include "platform/MessageService.h"
#include <QStringList>

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Modal message box with the caption of its type ("Atenção", "Erro",
// "Informação", "Confirmação", the program's title for Custom; a non-empty
// `caption` replaces it), the buttons of `buttons` (MsgButton flags) in the
// order Yes, No, OK, Cancel, Abort, Retry, Ignore, the n-th of them captioned
// by the n-th text of `captions` while there is one, and `defaultResult`'s
// button focused. Returns the result of the button pressed.
int ShowMessageEspecial(const QString &text, MsgDlgType type, int buttons, int defaultResult, int helpContext,
                        const QStringList &captions, const QString &caption = {});

// ---------------------------------------------------------------------------
// Electronic-invoice access key

// True when `chave` is a well-formed NF-e access key of model 55 (44 digits:
// state, year and month, issuer CNPJ, model, series, number, issue type,
// code, modulo-11 check digit). Otherwise one error box gives the first
// failing test and the answer is false. Never raises.
bool ValidarChaveNFe(const QString &chave);

// ---------------------------------------------------------------------------
// Multi-year plan (PPA) and budget guidelines (LDO) sets

// Programmes valid at `data` ("dd.mm.yyyy" or "dd/mm/yyyy"; empty: the base
// law only) for `modulo` ("PPA" or "LDO") and `tipo` ("NOVO" the base and
// included programmes, any other text the amended ones). `cds` is recreated
// with CODPROG, CODLEI, PROGRAMA, PPA, JUSTIF, LDO, CODLEI_LDO, TIPO_LANC and
// filled; it is also the answer.
ClientDataSet &Programa_ppa(const QString &data, const QString &modulo, const QString &tipo, ClientDataSet &cds);
// Actions with their initial, amended and final values and goals per plan
// year (ANOn_INI/ALT/FIM, METAn_INI/ALT/FIM), merged by PROJATIV, CODLEI,
// CODPROG, EMPRESA, FUNCAO and SUBFUNCAO. Same arguments as Programa_ppa.
ClientDataSet &Acoes_ppa(const QString &data, const QString &modulo, const QString &tipo, ClientDataSet &cds);
// Which plan year is the guidelines' year: "CAMPO" "ANO1".."ANO4", "META"
// "META1".."META4" ("0000" for both without a plan, "" when the year is
// outside the plan), "EXERC" the year, "LEI" the guidelines law code.
QString LDO_CAMPO(const QString &campo);
