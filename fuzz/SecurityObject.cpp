// The LDS security object (ICAO Doc 9303-10, 4.6.2), with every data-group hash read.

#include "Fuzzing.h"

// Decodes the input and, on success, reads the hash algorithm, then steps through the hashes until
// one call fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* object = MakeEntity<ILDSSecurityObject>(EntityType::LDSSecurityObject);
    const HostBlob in = BlobOf(FuzzInput(data, size));
    if (object->Decode(&in) == Status::Ok) {
        uint32_t algorithm = 0;
        static_cast<void>(object->GetHashAlgorithm(&algorithm));
        // The cap ends the loop after 64 entries even if the reader never reports an end.
        for (int entry = 0; entry < 64; ++entry) {
            uint32_t number = 0;
            HostBlob hash{};
            if (object->GetNextDataGroupHash(&number, &hash) != Status::Ok) break;
            Free(hash);
        }
    }
    object->Release();
    return 0;
}
