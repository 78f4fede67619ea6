#pragma once
// The file forms of a ClientDataSet.
//
// XML data packet, as the court and the suite read it: on one line, the XML
// declaration and two blanks, then
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="A" fieldtype="string" [SUBTYPE="FixedChar"] WIDTH="10"/>...
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW A=".."/>...</ROWDATA></DATAPACKET>
// Field types: string (WIDTH; SUBTYPE FixedChar for fixed-width), i4, r8,
// fixed (exact decimal), date (yyyymmdd), time (hh:mm:SSmmm, seconds*1000+ms),
// dateTime (yyyymmddThh:mm:SSmmm), boolean (TRUE/FALSE), bin.hex SUBTYPE
// Binary (base64). A required field also carries required="true" after the
// other attributes.
// Null values are left out of their ROW; texts escape < > & ' " CR LF TAB and
// the backslash. A field name holding a blank or one of !#$%()*? (or a
// character that would break the markup) is written in attrname and in the
// ROW attributes with those characters replaced by "_", followed by
// fieldname="<declared name>".
//
// Reading accepts what the suite's and the court's tools write: with or
// without the encoding attribute (none: Windows-1252; UTF-8 in any letter
// case: UTF-8; anything else: Windows-1252), a byte-order mark, line breaks
// and blanks between elements and inside tags, either quote style, named and
// numeric character references. Other field types: string.uni (WIDTH in
// bytes), i1/i2/ui1/ui2/ui4 as Integer, i8/ui8/r4 as Float, fixedFMT as
// fixed, boolean values in any letter case and as 1/0, bin.hex Text/WideText
// as text, anything else as text.
//
// The structure read is the one written, and nothing else: in DATAPACKET one
// METADATA (at most one FIELDS of FIELD elements, which may hold PARAM
// elements, not kept; at most one PARAMS, empty), then at most one ROWDATA of
// empty ROW elements whose attributes are fields of the packet, each once.
// Anything else is refused naming it: a second METADATA or ROWDATA, an
// element of another name or in another place (a nested table among them),
// a field defined twice (names ignoring case), an attribute of no field,
// content after the packet. So is a packet that still carries a change log
// (PARAMS CHANGE_LOG or DATASET_DELTA, a row whose RowState is other than 4,
// inserted): only merged packets are read. Texts of the file in messages are
// cut to a few dozen characters.
//
// Binary form (our own, for the files kept in binary form): "QZVQXCDS",
// uint32 version 1, the fields (type: the FieldType's number) and the rows,
// little-endian.
//
// Reading is bounded by the file: every count (fields, rows, lengths) is
// checked against the bytes that remain before anything is made for it, and
// the rows of an XML packet may take no more memory than a fixed multiple of
// its size; a packet that breaks this is refused as unreadable.
#include "platform/AtomicFile.h"
#include "platform/ClientDataSet.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace DataPacket {

enum class Encoding { Utf8, Ansi }; // Ansi: plain declaration, Windows-1252 text

// Writes every stored row, in storage order, beside `path` and renames it over
// the target; raises EInOutError naming the path when it cannot.
void writeXml(const ClientDataSet &ds, const QString &path, Encoding enc = Encoding::Utf8);
void writeBinary(const ClientDataSet &ds, const QString &path);
// A text character XML cannot carry (a control character other than TAB,
// LF and CR; NUL) is written as a blank. `Substituicoes` names where: the
// stored row and the field of each cell that had one.
struct Substituicao {
    int linha;
    int campo;
};
using Substituicoes = std::vector<Substituicao>;
// writeXml, answering the MD5 of the bytes written as 32 upper-case
// hexadecimal digits (the file is not read again), telling where a
// character was written as a blank and, in `gravado`, which file took the
// name.
QString writeXmlMd5(const ClientDataSet &ds, const QString &path, Encoding enc = Encoding::Utf8,
                    Substituicoes *substituidos = nullptr, AtomicFile::Identity *gravado = nullptr);

// Reads a packet file (XML or binary, by content). Raises EInOutError naming
// the file when it is missing or is not a readable packet.
ClientDataSet::Builder read(const QString &path);
// The same over bytes already in memory; `name` goes into the messages.
ClientDataSet::Builder readBytes(QByteArrayView data, const QString &name);

// The name a field takes in attrname and in ROW.
QString attrName(const QString &fieldName);

} // namespace DataPacket
