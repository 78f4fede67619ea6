#pragma once
// The file forms of a ClientDataSet.
//
// XML data packet, as the court and the suite read it: on one line, the XML
// declaration and two blanks, then
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="A" fieldtype="string" [SUBTYPE="FixedChar"] WIDTH="10"/>...
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW A=".."/>...</ROWDATA></DATAPACKET>
// Field types: string (WIDTH; SUBTYPE FixedChar for fixed-width), i4 (i2 for
// a SMALLINT's range), r8 (r4 for a single-precision float), fixed (exact
// decimal; DECIMALS, its scale, and WIDTH, its precision, where known), i8
// (a whole number of 64 bits: an exact decimal of scale 0 and no precision),
// date (yyyymmdd), time (hh:mm:SSmmm, seconds*1000+ms), dateTime
// (yyyymmddThh:mm:SSmmm), boolean (TRUE/FALSE), bin.hex SUBTYPE Binary
// (base64). A required field also carries required="true" after the other
// attributes. The program's own datasets (no precision, scale or storage
// known) give string, i4, r8, fixed without DECIMALS and WIDTH, and the rest.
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
// numeric character references. The definitions the writer gives are read
// back as they were written (i2: 2 bytes of storage; r4: a precision of 7;
// fixed: WIDTH the precision, DECIMALS the scale, 0 when only WIDTH is
// given; a plain decimal value is kept as written, not rounded to the
// scale). Other field types: string.uni (WIDTH in bytes),
// i1/ui1/ui2/ui4 as i4, ui8 as i8, fixedFMT as fixed, SQLdateTime as
// dateTime, boolean values in any letter case and as 1/0, bin.hex
// Text/WideText as text, anything else as text.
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

#include <functional>
#include <memory>
#include <vector>

namespace PacketDetail {
struct FormData;
}

namespace DataPacket {

enum class Encoding { Utf8, Ansi }; // Ansi: plain declaration, Windows-1252 text

// Writes every stored row, in storage order, beside `path` and renames it over
// the target; raises EInOutError naming the path when it cannot.
// `forceToDisk` as for AtomicFile::Commit().
void writeXml(const ClientDataSet &ds, const QString &path, Encoding enc = Encoding::Utf8, bool forceToDisk = true);
void writeBinary(const ClientDataSet &ds, const QString &path);
// The form of a packet file read (read with a Form), kept so that the
// packet can be written again in that form without holding its bytes: its
// encoding, fields and attribute names, what surrounds its rows, where each
// row is in the file and which rows of a dataset were read from them. A
// Form made by no read is the form writeXml gives, in UTF-8.
struct Form {
    std::shared_ptr<const PacketDetail::FormData> d; // only the packet code reads it
};
// Writes `ds` over `path` in the form of the packet `form` was read from, so
// that a packet read and saved with no change is the file it was read from,
// byte for byte, and answers the form of the file written. What surrounds
// the rows (declaration, field list, PARAMS, blanks and line breaks,
// anything after the packet) is written as it was; so is each row of the
// dataset that the read made (Adopt of its Builder) and that still holds the
// values read (with what came before it in the file), taken again from the
// file under `path` while it is still the file read or last written there
// (the same inode, size and time of change); any other row as writeXml
// writes it, in the packet's encoding, under its attribute names, memos in
// their base64, after the blanks that came before the packet's first row;
// a text of those rows that the packet's Windows-1252 cannot hold raises
// EConvertError naming the character, the field, the row (in storage order)
// and the file, and nothing is written. A binary packet is written in the
// binary form; a dataset of other fields, as writeXml writes it (in the
// packet's encoding when it is XML, else UTF-8).
Form writeLike(const ClientDataSet &ds, const QString &path, const Form &form);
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
// name. `antesDoNome` runs once every byte is written and before the file
// takes its name (`substituidos` is whole by then); what it raises leaves
// nothing under the name.
QString writeXmlMd5(const ClientDataSet &ds, const QString &path, Encoding enc = Encoding::Utf8,
                    Substituicoes *substituidos = nullptr, AtomicFile::Identity *gravado = nullptr,
                    const std::function<void()> &antesDoNome = {});

// Reads a packet file (XML or binary, by content). Raises EInOutError naming
// the file when it is missing or is not a readable packet.
ClientDataSet::Builder read(const QString &path);
// The same, handing back in `form` (when not null) the form of the packet,
// for writeLike; `form` is left as it was when the file cannot be read.
ClientDataSet::Builder read(const QString &path, Form *form);
// The same over bytes already in memory; `name` goes into the messages.
ClientDataSet::Builder readBytes(QByteArrayView data, const QString &name);

// The name a field takes in attrname and in ROW.
QString attrName(const QString &fieldName);

} // namespace DataPacket
