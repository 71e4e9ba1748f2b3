#pragma once

#include <ZARN/Types.h>

/// The host's table of functions for its key medium, as ZARNSetHostCryptoProvider takes it: at least 77 entries of
/// pointers to functions with the calling convention of the exports. The library calls the five named entries and reads
/// no other. The host keeps the table alive for as long as the library is loaded.
struct HostCryptoProvider {
    /// Called for key files, with a password that is not empty, when the handle registered is other than 0. Answers 0
    /// after storing a pointer to its result and the result's length; the result may be the input itself.
    using Transform = int32_t(ZARN_CALL*)(const char* password, const uint8_t* data, uint32_t length, uint8_t** outData,
                                          uint32_t* outLength);

    void* unused0[47];
    /// Entry 47: applied to a key file's bytes before they are written.
    Transform ProtectKeyData;
    /// Entry 48: its inverse, applied after they are read.
    Transform UnprotectKeyData;

    void* unused49[15];
    /// Entry 64: given each successful transform's result that is not its input, once the library is done with it.
    /// Its answer is ignored.
    int32_t(ZARN_CALL* FreeMemory)(void* memory);

    void* unused65[10];
    /// Entry 75: answers other than 0 if the key medium can deliver random bytes. Called once by each registration.
    int32_t(ZARN_CALL* IsRandomAvailable)();
    /// Entry 76: answers 0 after filling the buffer. A registration asks for 48 single bytes, under the lock of the
    /// library's generator.
    int32_t(ZARN_CALL* GenerateRandom)(uint8_t* buffer, uint32_t length);
};
