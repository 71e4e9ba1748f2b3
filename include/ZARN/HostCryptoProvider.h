#pragma once

#include <ZARN/Types.h>

/// The host's table of functions for its key medium. The library calls the five named entries and reads no other.
/// The host keeps the table alive for as long as the library is loaded.
struct HostCryptoProvider {
    /// Answers 0 after storing its result and the result's length; the library gives the result to FreeMemory.
    using Transform = int32_t(ZARN_CALL*)(const char* password, const uint8_t* data, uint32_t length, uint8_t** outData,
                                          uint32_t* outLength);

    void* unused0[47];
    /// Entry 47: applied to a key file's bytes before they are written.
    Transform ProtectKeyData;
    /// Entry 48: its inverse, applied after they are read.
    Transform UnprotectKeyData;

    void* unused49[15];
    /// Entry 64.
    int32_t(ZARN_CALL* FreeMemory)(void* memory);

    void* unused65[10];
    /// Entry 75: answers other than 0 if the key medium can deliver random bytes.
    int32_t(ZARN_CALL* IsRandomAvailable)();
    /// Entry 76: answers 0 after filling the buffer.
    int32_t(ZARN_CALL* GenerateRandom)(uint8_t* buffer, uint32_t length);
};
