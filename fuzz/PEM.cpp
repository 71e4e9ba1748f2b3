// PEM blocks one after another, as certificate files and folders hold them.

#include "Common/Codecs/PEM.h"

#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/Exceptions.h"
#include "Fuzzing.h"

using namespace ZARNBase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryDataSource source(ByteSpan(data, size));
    try {
        for (int block = 0; block < 8; ++block) {
            std::string label;
            static_cast<void>(PEMDecode(source, label));
        }
    } catch (const DecodingError&) {
    }
    return 0;
}
