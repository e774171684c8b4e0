// The bundle's manifest; seed: the built SHA256SUMS. What it reads it writes back the same.
#include "platform/BundleManifest.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QByteArray>

MIDLINE_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray written = BundleManifest::parse(bytes).toText();
    if (BundleManifest::parse(written).toText() != written)
        __builtin_trap();
    return 0;
}
