#pragma once
// Settings file in the Windows profile-file form the suite's tools share
// ("ZUNT.INI", "QZVQXPARAM.INI"):
//
//   ; comment
//   [Section]
//   Key=Value
//
// - Section and key names are compared ignoring case; the first occurrence
//   of a section or of a key in its section is the one read and written.
// - Values are taken as written: no escape processing (backslashes are
//   plain characters, "C:\ZUNT\" stays as it is), blanks around the key and
//   the value are dropped, and one pair of matching quotes (double or single)
//   around the whole value is removed on reading.
// - Lines whose first non-blank character is ";" are comments; lines before
//   the first section and lines without "=" are kept but never read.
// - Every write goes to disk at once, atomically, and keeps every other line
//   of the file as it was: a changed key is rewritten in place, a new key goes
//   after the last key of its section, a new section at the end of the file.
//   Lines end in CR LF on writing.
// - The bytes are read as UTF-8 when the file carries a UTF-8 byte-order mark
//   or holds non-ASCII text that is valid UTF-8, as UTF-16 when it carries a
//   UTF-16 byte-order mark, and as Windows-1252 otherwise; the file is written
//   back in the same encoding (and with its mark). New files are Windows-1252,
//   which is what the suite's Windows tools expect.
// - Like the profile functions, the object always sees the file as it is on
//   disk: when another writer changed it since the last access it is read
//   again. A missing file reads as empty (every read gives its default).
//
// - A file larger than kMaxBytes is refused (EInOutError naming it) rather
//   than read: settings files are a few kilobytes, and every line read is
//   kept.
//
// The file name is matched ignoring case (see FileFinder), so "zunt.ini"
// finds "ZUNT.INI".
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class IniFile {
public:
    static constexpr qint64 kMaxBytes = 1 << 20;

    // Raises EInOutError when the file is larger than kMaxBytes.
    explicit IniFile(const QString &path);

    // The real path of the file (after case-insensitive resolution).
    const QString &FileName() const { return m_path; }

    // Every read and write sees the file as it is on disk; a file grown past
    // kMaxBytes raises EInOutError.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue);
    // The value as a whole number: decimal with an optional sign, or
    // hexadecimal written "0x1F" or "$1F"; anything else (or a number out of
    // range) gives the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue);
    // ReadInteger with 0/1: any non-zero number is true; a non-number gives
    // the default.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue);

    // Whether the file, in its encoding, holds every character of `value`:
    // one in Windows-1252 (a new file too) does not hold a character that
    // code page lacks, which would be written, and read back, as "?".
    bool Holds(const QString &value);
    // The first character of `value` the file does not hold (a surrogate
    // pair whole); "" when it holds them all.
    QString FirstNotHeld(const QString &value);

    // These raise EInOutError (naming the file) when the file cannot be
    // written.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value); // "1" or "0"
    void EraseSection(const QString &section);                              // header and all its lines
    void DeleteKey(const QString &section, const QString &key);

    // True when the section is present and holds at least one key.
    bool SectionExists(const QString &section);
    // True when the key is present in the section (even with an empty value).
    bool ValueExists(const QString &section, const QString &key);
    // Key names of the section, in file order, as written in the file.
    QStringList ReadSection(const QString &section);
    // Section names, in file order, as written in the file.
    QStringList ReadSections();

private:
    enum class Encoding { Win1252, Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom };

    struct Line {
        QString text;       // the line as read or written, without its end
        QString section;    // header line: the section name
        QString key;        // key line: the key as written
        QString value;      // key line: the value as read
        bool isHeader = false;
        bool isKey = false;
    };

    void refresh();
    void parse(const QByteArray &bytes);
    void save();
    static Line parseLine(const QString &text);

    // Index range [header, end) of the section's first occurrence; -1 when
    // absent.
    int findSection(const QString &section, int *end) const;
    int findKey(int header, int end, const QString &key) const;

    QString m_path;
    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Win1252;

    // The bytes last read or written; a read giving the same bytes needs no
    // new parse.
    QByteArray m_seen;
    bool m_loaded = false;
};
