#pragma once

// What the snippets of the host's guide share: a host's own small helpers around the public headers.

#include <ZARN/ZARN.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<uint8_t>;

/// The exports that a host has found in the loaded library, with dlsym or GetProcAddress.
struct Exports {
    decltype(&ZARNInitialize) initialize;
    decltype(&ZARNSetHostCryptoProvider) setHostCryptoProvider;
    decltype(&ZARNGetInterface) getInterface;
    decltype(&ZARNFinalize) finalize;
};

/// Sends the data of one command to the chip and gives the data of its answer; false unless the chip answered 9000.
/// The host's own link to the reader: the library sends nothing.
using Exchange = std::function<bool(const Bytes& command, Bytes& response)>;

/// Sends a whole APDU and gives the body and the status word of the answer.
using Transmit = std::function<bool(const Bytes& apdu, Bytes& body, uint16_t& statusWord)>;

/// Makes an entity and hands it out under its own interface; the caller ends it with Release.
template <class Interface>
StatusCode Create(IZARN& zarn, EntityTypeCode code, Interface*& out)
{
    IZARNEntity* entity = nullptr;
    const StatusCode status = zarn.CreateEntity(code, &entity);
    if (status == Status::Ok) out = static_cast<Interface*>(entity);
    return status;
}

/// The host's bytes as an argument, which the library only reads: entity->Decode(In(bytes)).
class In {
public:
    explicit In(const Bytes& bytes) : m_blob{static_cast<uint32_t>(bytes.size()), const_cast<uint8_t*>(bytes.data())} {}

    operator const HostBlob*() const { return &m_blob; }

private:
    HostBlob m_blob;
};

/// A copy of bytes that the library handed out.
inline Bytes BytesOf(const HostBlob& blob)
{
    return blob.data ? Bytes(blob.data, blob.data + blob.length) : Bytes();
}

/// Overwrites a secret of the host's in a way that the compiler keeps.
inline void Wipe(void* secret, size_t length)
{
    auto* bytes = static_cast<volatile uint8_t*>(secret);
    for (size_t i = 0; i < length; ++i) bytes[i] = 0;
}
