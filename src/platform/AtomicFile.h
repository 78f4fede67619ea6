#pragma once
// A file written whole or not at all. The bytes go to a temporary file beside
// the target; Commit() checks that every byte reached the disk and only then
// gives the temporary file the target's name. On any failure (full disk, a
// file-size limit, a folder that cannot be written) the file that was there
// stays as it was, nothing new is left under its name, and EInOutError names
// the file and the system's reason.
//
// QSaveFile alone does not do this: its commit() reports success when the
// last buffered write fails, which leaves a cut file under the final name.
// Here the writes go unbuffered (callers buffer their own output), each one
// is checked, and the size on disk is compared with what was written before
// the rename.
#include <QByteArrayView>
#include <QString>

#include <memory>

class QSaveFile;

class AtomicFile {
public:
    // Raises when the temporary file cannot be made.
    explicit AtomicFile(const QString &path);
    // Without Commit() the temporary file is removed and the target is left
    // as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void Write(const char *data, qint64 size);
    void Write(QByteArrayView bytes) { Write(bytes.data(), bytes.size()); }
    void Commit();

    const QString &Path() const { return m_path; }
    qint64 Written() const { return m_written; }

    // The message of a write failure: "Não foi possível gravar o arquivo
    // "<path>": <reason>".
    static QString ErrorMessage(const QString &path, const QString &reason);

private:
    [[noreturn]] void fail(const QString &reason);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    qint64 m_written = 0;
};

// Writes `bytes` as the whole content of `path`, as AtomicFile does.
void WriteFileAtomically(const QString &path, QByteArrayView bytes);

// Copies `source` onto `target` (replacing it) whole or not at all: a
// failure leaves the old target as it was and nothing beside it. Unlike a
// written file, the copy is not forced to the disk before it takes the
// target's name (its source remains). Raises EInOutError naming the file
// (the source when it cannot be read) and the system's reason.
void CopyFileAtomically(const QString &source, const QString &target);
