// libFuzzer harness: the XML data-packet reader. Any input is either read or
// refused with EInOutError; nothing else may escape, and no input may make
// the reader take memory out of proportion to its size.
#include "platform/DataPacket.h"
#include "platform/Exceptions.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The binary form has a harness of its own.
    if (size >= 8 && std::memcmp(data, "QZVQXCDS", 8) == 0)
        return -1;
    try {
        ClientDataSet::Builder b = DataPacket::readBytes(
            QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), QStringLiteral("entrada"));
        (void)b.RowCount();
    } catch (const EInOutError &) {
    }
    return 0;
}
