// libFuzzer harness: the file-version reader of Windows executables. Any
// input gives a version or none; every offset and count is checked against
// the input.
#include "platform/PeVersion.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)ReadPeFileVersionBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
