#pragma once

#include <ZARN/ZARN.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// What every call into the library needs: owners for entities and blobs, and a check of each status.

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// A step of the inspection that the document failed, or a call that the library refused.
class StepFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Overwrites a secret that the host held in its own memory; volatile, so that the compiler keeps the stores.
inline void Wipe(std::span<uint8_t> secret)
{
    for (volatile uint8_t& byte : secret) byte = 0;
}

/// \throws StepFailed naming the call, unless the status is Ok.
inline void Check(StatusCode status, const char* call)
{
    if (status != Status::Ok) throw StepFailed(std::string(call) + " answered " + std::to_string(status));
}

/// Owns an entity and releases it.
template <class Interface>
class Entity {
public:
    Entity() = default;
    Entity(Entity&& other) noexcept : m_entity(std::exchange(other.m_entity, nullptr)) {}
    /// From an entity of a derived interface.
    template <class Derived>
    Entity(Entity<Derived>&& other) noexcept : m_entity(other.Detach())
    {
    }
    ~Entity() { Reset(); }
    Entity& operator=(Entity other) noexcept
    {
        std::swap(m_entity, other.m_entity);
        return *this;
    }

    Interface* operator->() const { return m_entity; }
    Interface* Get() const { return m_entity; }

    /// For a method that hands out an entity.
    Interface** Out()
    {
        Reset();
        return &m_entity;
    }

    Interface* Detach() { return std::exchange(m_entity, nullptr); }

    void Reset()
    {
        if (m_entity) Detach()->Release();
    }

private:
    Interface* m_entity = nullptr;
};

/// A new entity of the type, as its interface.
template <class Interface>
Entity<Interface> Create(IZARN& zarn, EntityTypeCode type)
{
    IZARNEntity* entity = nullptr;
    Check(zarn.CreateEntity(type, &entity), "IZARN::CreateEntity");
    Entity<Interface> owner;
    *owner.Out() = static_cast<Interface*>(entity);
    return owner;
}

/// Bytes passed in: the library only reads them.
class In {
public:
    explicit In(ByteView bytes) : m_blob{static_cast<uint32_t>(bytes.size()), const_cast<uint8_t*>(bytes.data())} {}
    operator const HostBlob*() const { return &m_blob; }

private:
    HostBlob m_blob;
};

/// Bytes that the library hands out, given back through IZARN::FreeBlob, which wipes them: blobs may hold keys.
class Blob {
public:
    explicit Blob(IZARN& zarn) : m_zarn(zarn) {}
    ~Blob() { m_zarn.FreeBlob(&m_blob); }
    Blob(const Blob&) = delete;
    Blob& operator=(const Blob&) = delete;

    /// For a method that fills a blob.
    HostBlob* Out()
    {
        m_zarn.FreeBlob(&m_blob);
        return &m_blob;
    }

    operator const HostBlob*() const { return &m_blob; }
    ByteView View() const { return {m_blob.data, m_blob.length}; }
    Bytes Copy() const { return {m_blob.data, m_blob.data + m_blob.length}; }

private:
    IZARN& m_zarn;
    HostBlob m_blob{};
};

/// The DER encoding of a serialisable entity.
inline Bytes Encoded(IZARN& zarn, IZARNSerializableEntity* entity)
{
    Blob der(zarn);
    Check(entity->Encode(der.Out()), "IZARNSerializableEntity::Encode");
    return der.Copy();
}
