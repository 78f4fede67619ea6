#pragma once
// The first worksheet of a spreadsheet file as cell texts, for the import of
// the court's code tables. Two forms, told apart by the file's first bytes
// (never by its name): Excel 97-2003 (.xls, read through FreeXL) and Office
// Open XML (.xlsx, a zip read through QuaZip and streamed with
// QXmlStreamReader).
//
// Cell texts: strings as they are; numbers as their shortest text with at
// most 15 significant digits and a decimal comma (2016 -> "2016", 0.5 ->
// "0,5", 1e20 -> "1E20"); booleans "True"/"False"; formulas by their last
// computed value. A number shown through a date or time format is a date,
// in both forms alike: "dd/MM/yyyy" under a date format, "dd/MM/yyyy
// hh:mm:ss" under one of date and time, "hh:mm:ss" (the time of day) under
// a time format; the 1900 date system counts Excel's 29/02/1900 (serial
// 60), the 1904 system (a workbook so marked) starts at 01/01/1904. Missing
// rows and cells read as empty texts.
#include <QString>

#include <utility>
#include <vector>

namespace Spreadsheet {

struct Sheet {
    // Row 1 is rows[0]; each row holds its non-empty cells as (column,
    // text), column 1 for A, in column order.
    std::vector<std::vector<std::pair<int, QString>>> rows;
    // The last row holding a non-empty cell (0 for an empty sheet).
    int usedRows = 0;

    // 1-based row and column; empty outside the sheet.
    QString cell(int row, int column) const;
};

// Largest part of an .xlsx file read (uncompressed); a bigger one is refused.
constexpr qint64 MaxEntrySize = 64ll * 1024 * 1024;

// Raises EInOutError naming the file when it is missing, is neither form, or
// cannot be read to the end (damaged, truncated, password-protected, a part
// over MaxEntrySize).
Sheet readFirstSheet(const QString &path);

// A number as a cell text (see above).
QString numberText(double value);

} // namespace Spreadsheet
