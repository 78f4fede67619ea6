#pragma once
// What the files of the data packets share: the writers' output buffer, the
// binary form's signature, the readers' error and the texts of their
// messages, and the writer and the reader of each form.
#include "platform/AtomicFile.h"
#include "platform/DataPacket.h"

#include <QCryptographicHash>
#include <QSet>

#include <cstring>
#include <future>
#include <memory>

namespace PacketDetail {

// ===========================================================================
// Writing
// ===========================================================================

// Output through a fixed buffer straight into the file. When a digest is
// asked for, each full buffer is digested on a second thread while the next
// one is filled (the digest sees the bytes in the order they were written).
class Out {
public:
    static constexpr size_t kCap = size_t(1) << 20;

    Out(AtomicFile &dev, QCryptographicHash *digest = nullptr)
        : m_dev(dev), m_digest(digest), m_buf(new char[kCap])
    {
        if (m_digest)
            m_spare.reset(new char[kCap]);
    }
    ~Out() { waitDigest(); }

    void flush()
    {
        if (!m_len)
            return;
        m_dev.Write(m_buf.get(), qint64(m_len));
        if (m_digest) {
            waitDigest(); // the spare buffer is free again
            std::swap(m_buf, m_spare);
            const char *data = m_spare.get();
            const qsizetype n = qsizetype(m_len);
            QCryptographicHash *digest = m_digest;
            m_pending = std::async(std::launch::async, [digest, data, n] { digest->addData(QByteArrayView(data, n)); });
        }
        m_len = 0;
    }
    // Every byte written so far is in the digest.
    void waitDigest()
    {
        if (m_pending.valid())
            m_pending.get();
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
            m_dev.Write(p, qint64(n));
            if (m_digest) {
                waitDigest();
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

private:
    AtomicFile &m_dev;
    QCryptographicHash *m_digest; // every byte written, when asked for
    std::unique_ptr<char[]> m_buf;
    std::unique_ptr<char[]> m_spare; // being digested
    std::future<void> m_pending;     // declared after the buffers: ends first
    size_t m_len = 0;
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

// A packet in XML or in the binary form, read whole; raises PacketError
// when it is not one.
ClientDataSet::Builder readXml(const char *data, size_t size);
ClientDataSet::Builder readBinary(const char *data, size_t size);

} // namespace PacketDetail
