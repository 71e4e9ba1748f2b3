#pragma once

#include "Support/Hex.h"
#include "Support/LoadedLibrary.h"

#include <ZARN/ZARN.h>

#include <memory>
#include <utility>

// The built library, used as a host uses it.

/// As in EXPORT(ZARNInitialize)().
#define EXPORT(name) reinterpret_cast<decltype(&name)>(FindExport(#name))

/// Initialises the library if it is not.
IZARN& Library();

/// Throws unless the status is Ok. For steps that prepare what is tested, and for the benchmark.
void Require(StatusCode status, const char* file = __builtin_FILE(), int line = __builtin_LINE());

/// Owns an entity, and converts to the pointer that methods take.
template <class Interface>
class Handle {
public:
    Handle() = default;
    Handle(Handle&& other) noexcept : m_entity(std::exchange(other.m_entity, nullptr)) {}
    ~Handle() { Reset(); }

    Handle& operator=(Handle&& other) noexcept
    {
        std::swap(m_entity, other.m_entity);
        return *this;
    }

    Interface* operator->() const { return m_entity; }
    operator Interface*() const { return m_entity; }

    /// For a method that hands out an entity.
    Interface** Out()
    {
        Reset();
        return &m_entity;
    }

    void Reset()
    {
        if (m_entity) std::exchange(m_entity, nullptr)->Release();
    }

private:
    Interface* m_entity = nullptr;
};

template <class Interface>
Handle<Interface> Create(EntityTypeCode code)
{
    IZARNEntity* entity = nullptr;
    Require(Library().CreateEntity(code, &entity));
    Handle<Interface> handle;
    *handle.Out() = static_cast<Interface*>(entity);
    return handle;
}

/// Bytes as an argument: entity->Decode(In(bytes)).
class In {
public:
    explicit In(ByteView bytes) : m_blob{static_cast<uint32_t>(bytes.size()), const_cast<uint8_t*>(bytes.data())} {}

    operator const HostBlob*() const { return &m_blob; }

private:
    HostBlob m_blob;
};

/// A blob for the library to fill: entity->Encode(blob.Out()).
class Blob {
public:
    Blob() = default;
    Blob(Blob&& other) noexcept : m_blob(std::exchange(other.m_blob, {})) {}
    ~Blob() { Out(); }

    /// Frees what it held.
    HostBlob* Out();

    operator const HostBlob*() const { return &m_blob; }
    ByteVector Bytes() const { return {m_blob.data, m_blob.data + m_blob.length}; }
    std::string Hex() const { return ToHex(Bytes()); }

private:
    HostBlob m_blob{};
};

/// A new entity that has decoded `bytes`; throws if it refuses them.
template <class Interface>
Handle<Interface> Decoded(EntityTypeCode code, ByteView bytes)
{
    Handle<Interface> entity = Create<Interface>(code);
    Require(entity->Decode(In(bytes)));
    return entity;
}

/// Throws if the entity cannot encode itself.
ByteVector Encoded(IZARNSerializableEntity* entity);

constexpr HostTime At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 0, uint16_t minute = 0,
                      uint16_t second = 0)
{
    return {year, month, 0, day, hour, minute, second, 0};
}

/// As "2017-03-26 00:59:59".
std::string ToText(const HostTime& time);
