// libFuzzer harness: the binary data-packet reader ("QZVQXCDS" form). The
// input follows the signature, so every run reaches the binary reader. It is
// read or refused with EInOutError; counts that the remaining bytes cannot
// hold must be refused before anything is made for them.
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes("QZVQXCDS");
    bytes.append(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        ClientDataSet::Builder b = DataPacket::readBytes(bytes, QStringLiteral("entrada"));
        (void)b.RowCount();
    } catch (const EInOutError &) {
    }
    return 0;
}
