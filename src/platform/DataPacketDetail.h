#pragma once
// What the files of the data packets share: the writers' output buffer, the
// binary form's signature, the readers' error and the texts of their
// messages, and the writer and the reader of each form.
#include "platform/AtomicFile.h"
#include "platform/DataPacket.h"

#include <QCryptographicHash>
#include <QSet>

#include <cstring>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

namespace PacketDetail {

// ===========================================================================
// Writing
// ===========================================================================

// Digests buffers on a thread of its own, one at a time and in the order
// they are given, while the writer fills the next one. One thread serves the
// whole packet.
class DigestWorker {
public:
    explicit DigestWorker(QCryptographicHash &digest) : m_digest(digest), m_thread([this] { run(); }) {}
    ~DigestWorker()
    {
        wait();
        m_data = nullptr; // the thread's end
        m_go.release();
        m_thread.join();
    }
    DigestWorker(const DigestWorker &) = delete;
    DigestWorker &operator=(const DigestWorker &) = delete;

    // Starts digesting `n` bytes at `data`, which stay untouched until
    // wait(); the previous bytes given must have been waited on.
    void give(const char *data, qsizetype n)
    {
        m_data = data;
        m_size = n;
        m_busy = true;
        m_go.release();
    }
    // Every byte given so far is in the digest.
    void wait()
    {
        if (m_busy) {
            m_done.acquire();
            m_busy = false;
        }
    }

private:
    void run()
    {
        for (;;) {
            m_go.acquire();
            if (!m_data)
                return;
            m_digest.addData(QByteArrayView(m_data, m_size));
            m_done.release();
        }
    }

    QCryptographicHash &m_digest;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    bool m_busy = false; // the writer's side only
    std::binary_semaphore m_go{0}, m_done{0};
    std::thread m_thread; // last: starts once the rest is set up
};

// Output through a fixed buffer straight into the file (or onto the end of
// bytes in memory). When a digest is asked for, each full buffer is digested
// on a second thread while the next one is filled (the digest sees the bytes
// in the order they were written); the thread starts with the first full
// buffer, so a packet that fits one buffer is digested in line, with no
// thread.
class Out {
public:
    static constexpr size_t kCap = size_t(1) << 20;

    Out(AtomicFile &dev, QCryptographicHash *digest = nullptr)
        : m_dev(&dev), m_digest(digest), m_buf(new char[kCap])
    {
    }
    explicit Out(QByteArray &mem) : m_mem(&mem), m_digest(nullptr), m_buf(new char[kCap]) {}

    // Writes what is left in the buffer; every byte written is then in the
    // digest.
    void finish()
    {
        if (m_worker)
            m_worker->wait();
        if (m_len) {
            write(m_buf.get(), m_len);
            if (m_digest)
                m_digest->addData(QByteArrayView(m_buf.get(), qsizetype(m_len)));
            m_len = 0;
        }
    }
    // Room for `n` bytes (n <= kCap) at ptr().
    char *need(size_t n)
    {
        if (m_len + n > kCap)
            flush();
        return m_buf.get() + m_len;
    }
    void advanceTo(char *p) { m_len = size_t(p - m_buf.get()); }
    void put(const char *p, size_t n)
    {
        if (n > kCap / 2) {
            flush();
            write(p, n);
            if (m_digest) {
                if (m_worker)
                    m_worker->wait();
                m_digest->addData(QByteArrayView(p, qsizetype(n)));
            }
            return;
        }
        char *d = need(n);
        std::memcpy(d, p, n);
        m_len += n;
    }
    void put(QByteArrayView b) { put(b.data(), size_t(b.size())); }
    void put(char c) { *need(1) = c; ++m_len; }
    // The bytes put so far.
    qint64 position() const { return m_out + qint64(m_len); }

private:
    // Writes the buffer and hands it to the digest's thread; the writer
    // goes on in the other buffer.
    void flush()
    {
        if (!m_len)
            return;
        write(m_buf.get(), m_len);
        if (m_digest) {
            if (!m_worker) {
                m_spare.reset(new char[kCap]);
                m_worker = std::make_unique<DigestWorker>(*m_digest);
            }
            m_worker->wait(); // the spare buffer is free again
            std::swap(m_buf, m_spare);
            m_worker->give(m_spare.get(), qsizetype(m_len));
        }
        m_len = 0;
    }

    void write(const char *p, size_t n)
    {
        m_out += qint64(n);
        if (m_dev)
            m_dev->Write(p, qint64(n));
        else
            m_mem->append(p, qsizetype(n));
    }

    AtomicFile *m_dev = nullptr;
    QByteArray *m_mem = nullptr;
    QCryptographicHash *m_digest; // every byte written, when asked for
    std::unique_ptr<char[]> m_buf;
    std::unique_ptr<char[]> m_spare;        // being digested
    std::unique_ptr<DigestWorker> m_worker; // declared after the buffers: ends first
    size_t m_len = 0;
    qint64 m_out = 0; // written out of the buffer
};

template <typename T> inline T rawAt(const char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The binary form starts with these bytes and its version.
constexpr char kMagic[8] = {'Q', 'Z', 'V', 'Q', 'X', 'C', 'D', 'S'};
constexpr quint32 kBinaryVersion = 1;

// The name of a field in attrname and ROW.
QString replacedName(const QString &name);

// The XML packet and the binary form of every stored row into `out`.
void writeXmlTo(const ClientDataSet &ds, Out &out, DataPacket::Encoding enc,
                DataPacket::Substituicoes *substituidos = nullptr);
void writeBinaryTo(const ClientDataSet &ds, Out &out);
// ===========================================================================
// Reading
// ===========================================================================

class PacketError {
public:
    explicit PacketError(QString why) : why(std::move(why)) {}
    QString why;
};

[[noreturn]] inline void bad(const QString &why) { throw PacketError(why); }

// A text of the file as a message shows it: cut to a few dozen characters
// (also when `cut`), control characters as "?".
QString forMessage(QString s, bool cut = false);

// Takes a field's name into `seen`; a name given twice would leave one of
// the two fields out of reach (the dataset finds fields by name ignoring
// case).
void newFieldName(QSet<QString> &seen, const QString &name);

// Where the parts of an XML packet are in its bytes, as a writer needs them
// to write the packet again in the same form: the offsets of the ROWDATA
// element, of its rows and of the end of each row, and how each field's
// values are written.
struct XmlLayout {
    enum class Memo : quint8 { None, Ansi, Wide }; // a memo's base64 text: Windows-1252 or UTF-16
    bool utf8 = false;
    std::vector<QByteArray> attrs; // each field's ROW attribute, as the file's bytes
    std::vector<Memo> memos;
    // The ROWDATA element spans [rowsAt, closeEnd); without one, both are
    // where it would go (the end tag of DATAPACKET). With a start tag and an
    // end tag, the start tag ends at openEnd and the rows at rowsEnd.
    bool rowTags = false; // a start tag and an end tag, not <ROWDATA/> nor none
    size_t rowsAt = 0, openEnd = 0, rowsEnd = 0, closeEnd = 0;
    size_t firstRow = 0;          // the "<" of the first ROW (openEnd when none)
    std::vector<size_t> rowEnds;  // row i spans [i ? rowEnds[i-1] : openEnd, rowEnds[i])
};

// What DataPacket::Form holds: how the packet was written, for writing it
// again in that form. An XML packet's rows are copied from the file they are
// in, that file being checked first; what surrounds them is kept here.
struct FormData {
    enum class Kind { Own, Binary, Xml };
    Kind kind = Kind::Own; // Own: as writeXml writes
    bool utf8 = true;
    // Xml:
    std::vector<FieldDef> defs;
    std::vector<QByteArray> attrs; // each field's ROW attribute, as the file's bytes
    std::vector<XmlLayout::Memo> memos;
    QByteArray head, tail;  // before the ROWDATA element, after the packet
    QByteArray open, close; // the ROWDATA tags the rows go between
    bool hadRows = false;   // the packet read held rows
    QByteArray empty;       // its ROWDATA element, as it was, when it held none
    QByteArray before;      // what goes before a row in the writer's form
    AtomicFile::Identity file; // the file `rows` points into
    quint64 origin = 0;        // the Builder the rows were read into
    struct Span {
        qint64 from = -1, to = -1; // with what came before the row; -1: not in the file
    };
    std::vector<Span> rows; // by the row's number among those read
};

// The form of an XML packet of `size` bytes at `data`, read as `layout`
// tells into a Builder of `defs` and `origin`, in the file `file`.
FormData xmlForm(const char *data, size_t size, const XmlLayout &layout, std::vector<FieldDef> defs, quint64 origin,
                 const AtomicFile::Identity &file);

// Every stored row of `ds` in the form `form` (an XML packet of the same
// fields): the rows read and unchanged copied from `file` (the bytes of the
// file `form` tells, or null when they cannot be had), the rest in the
// writer's form; `name` is the file's in a message. `written`, of one span
// per row read, is where those rows went in `out`.
void writeXmlLikeTo(const ClientDataSet &ds, Out &out, const FormData &form, const char *file, const QString &name,
                    std::vector<FormData::Span> *written);

// A packet in XML or in the binary form, read whole; raises PacketError
// when it is not one. `layout`, when given, is filled for the XML form.
ClientDataSet::Builder readXml(const char *data, size_t size, XmlLayout *layout = nullptr);
ClientDataSet::Builder readBinary(const char *data, size_t size);

} // namespace PacketDetail
