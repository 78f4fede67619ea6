#pragma once
// A file written whole or not at all. The bytes go to a new temporary file
// beside the target; Commit() checks that every byte reached the disk and
// only then gives the temporary file the target's name. On any failure (full
// disk, a file-size limit, a folder that cannot be written) the file that was
// there stays as it was, nothing new is left under its name, and EInOutError
// names the file and the system's reason.
//
// QSaveFile alone does not do this: its commit() reports success when the
// last buffered write fails, which leaves a cut file under the final name.
// Here the writes go unbuffered (callers buffer their own output), each one
// is checked, and the size on disk is compared with what was written before
// the rename.
//
// Failures are told with the system's reason in Portuguese (SystemError.h).
//
// A symbolic link under the target's name, dangling or not, is replaced by
// the new file (the rename takes the link's place): a file the program makes
// in its own folders is never written through a link to somewhere else. A
// file the user names or set up himself (a settings file, a "save as"
// dialog) can follow the link instead. The folders of the path are always
// followed.
#include <QByteArrayView>
#include <QString>

class QFile;

class AtomicFile {
public:
    // Which file is under a name: its device and inode (another file put
    // in its place is another inode), its size and the time of its last
    // change (the same file changed). Invalid when there is none.
    struct Identity {
        quint64 device = 0, inode = 0;
        qint64 size = -1, changedSec = 0, changedNsec = 0;
        bool Valid() const { return size >= 0; }
        bool operator==(const Identity &) const = default;
        // The regular file under `path` (a link is not followed).
        static Identity Of(const QString &path);
        // The regular file open as `fd`, wherever its name led.
        static Identity OfOpen(int fd);
    };

    // What becomes of a symbolic link under the target's name.
    enum class Link {
        Replace, // the new file takes the link's place
        Follow,  // the new file is written where the link (chain) leads
    };

    // Raises when the target is a folder or the temporary file cannot be
    // made.
    explicit AtomicFile(const QString &path, Link link = Link::Replace);
    // Without Commit() the temporary file is removed and the target is left
    // as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void Write(const char *data, qint64 size);
    void Write(QByteArrayView bytes) { Write(bytes.data(), bytes.size()); }
    // Copies what is left of `source` (a file open for reading, from its
    // position) into the file without passing it through the program: the
    // file system's clone of its blocks where it shares them between files
    // (copy on write: a file of its own, never a second name of the
    // source), else a copy made inside the kernel. False when neither could
    // copy it all (another file system, a failure): what was copied stays
    // written, `source` stands where the copy stopped, and the rest is
    // given to Write(), whose failure tells the side and the reason.
    bool CopyFrom(QFile &source);
    // `forceToDisk`: the bytes are synced to the disk before the rename (a
    // copy whose source remains can skip it). The disk is asked to start
    // taking the bytes as each megabyte is written, so that the sync waits
    // for little.
    void Commit(bool forceToDisk = true);

    const QString &Path() const { return m_path; }
    qint64 Written() const { return m_written; }
    // After Commit(): the file that took the target's name, as it was when
    // it did.
    const Identity &Committed() const { return m_committed; }

    // The message of a write failure: "Não foi possível gravar o arquivo
    // "<path>": <reason>".
    static QString ErrorMessage(const QString &path, const QString &reason);

    // For a process about to end at once (a signal the program could not
    // wait on): from this call on no file of any other thread takes its name
    // or starts, each of them waiting at its next step for good, and the
    // temporary files being written are removed. The calling thread can
    // still write files whole (the last ones before the process ends).
    // False, and nothing done, when another thread kept the files' lock for
    // a quarter of a second (a system call that does not return).
    static bool Freeze();

private:
    [[noreturn]] void fail(int errnum);
    [[noreturn]] void fail(const QString &reason);
    void discard();

    QString m_path;   // as given, for the messages
    QString m_target; // the name the file takes
    QString m_partial;
    int m_fd = -1;
    qint64 m_written = 0;
    Identity m_committed;
    qint64 m_writeback = 0; // the bytes the disk was asked to start taking
    static constexpr qint64 kWritebackBatch = qint64(1) << 20;
};

// Writes `bytes` as the whole content of `path`, as AtomicFile does.
// `forceToDisk` as for Commit().
void WriteFileAtomically(const QString &path, QByteArrayView bytes, AtomicFile::Link link = AtomicFile::Link::Replace,
                         bool forceToDisk = true);

// Why files cannot be written in `folder`, in Portuguese ("não há espaço
// livre no disco", "o disco ou a pasta está montado somente para leitura",
// ...); "" when they can. The folders of the path that are missing are made,
// and a byte is written to the disk in a file of its own; the file and the
// folders made go again, leaving the path as it was found.
QString FolderWriteProblem(const QString &folder);

// Removes from `folder` the temporary files of this program's writers that
// a process left when it ended without removing them (killed, a power
// cut): AtomicFile's "<name>.<pid>-<n>.tmp" and FolderWriteProblem's
// ".gravacao-<pid>-<n>.tmp", regular files only. The file of a writer still
// going is left: the process of the pid in its name is alive, or someone
// (a process on another machine sharing the folder) holds the lock every
// writer keeps on its temporary file. Answers how many went.
int RemoveLeftoverTemporaryFiles(const QString &folder);

// Copies `source` onto `target` (replacing it, or a link under its name)
// whole or not at all: a failure leaves the old target as it was and
// nothing beside it. The bytes go as AtomicFile::CopyFrom() moves them
// (a clone of the blocks, or a copy inside the kernel), through the
// program only where neither can. Unlike a written file, the copy is not forced to the
// disk before it takes the target's name (its source remains). Raises
// EInOutError naming the file (the source when it cannot be read) and the
// system's reason.
void CopyFileAtomically(const QString &source, const QString &target);
