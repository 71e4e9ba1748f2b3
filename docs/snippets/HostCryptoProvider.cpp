// A host that registers its key medium: the library's generator is then reseeded from it.

#include "Host.h"

/// The host's own access to its key medium.
bool ReadKeyMediumRandom(uint8_t* buffer, uint32_t length);

int32_t ZARN_CALL KeyMediumHasRandom()
{
    return 1;
}

int32_t ZARN_CALL KeyMediumRandom(uint8_t* buffer, uint32_t length)
{
    return ReadKeyMediumRandom(buffer, length) ? 0 : 1;
}

/// Registers the key medium's random bytes, and no transform of key files (handle 0).
StatusCode RegisterKeyMedium(const Exports& exports)
{
    // Read by the library until it is unloaded, so it lives as long as the program.
    static HostCryptoProvider table{};
    table.IsRandomAvailable = KeyMediumHasRandom;
    table.GenerateRandom = KeyMediumRandom;
    return exports.setHostCryptoProvider(&table, 0); // TransformationFailed if the medium failed to deliver
}
