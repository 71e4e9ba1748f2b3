#pragma once

#include "Provider/Boundary.h"

#include <ZARN/IZARN.h>

#include <memory>

/// The provider object; null before ZARNInitialize and after the last ZARNFinalize.
IZARN* CurrentProvider() noexcept;

/// The flag of a Destroy slot that has the memory freed too.
inline constexpr uint32_t FreeTheMemory = 1;

/// What every entity shares. The interface comes first among an entity's bases, so that Destroy takes the slot after
/// the interface's last.
template <class Interface>
class Entity : public Interface {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    void ZARN_CALL Release() override { Destroy(FreeTheMemory); }
    IZARN* ZARN_CALL GetProvider() final { return CurrentProvider(); }

#if defined(__clang__)
// An interface that names its Destroy slot itself, as ISIDataGroup does, has it overridden here; the others get it.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
    // NOLINTNEXTLINE(modernize-use-override): new for most interfaces, so it cannot say override.
    virtual void ZARN_CALL Destroy(uint32_t flags)
    {
        if (flags & FreeTheMemory) {
            delete this;
        } else {
            std::destroy_at(this);
        }
    }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    virtual ~Entity() = default;
};

/// An entity that is a member of another, and lives and dies with it.
template <class Interface>
class OwnedEntity : public Entity<Interface> {
public:
    void ZARN_CALL Release() final {}
    void ZARN_CALL Destroy(uint32_t) final {}
};

StatusCode CloneEntity(IZARNSerializableEntity& entity, IZARNSerializableEntity** out);

template <class Interface, EntityTypeCode Code>
class SerializableEntity : public Entity<Interface> {
public:
    EntityTypeCode ZARN_CALL GetType() final { return Code; }
    StatusCode ZARN_CALL Clone(IZARNSerializableEntity** out) final { return CloneEntity(*this, out); }
};

/// A further base of an entity whose base-layer object other entities read.
template <class T>
class Holder {
public:
    /// Null while the entity is empty.
    virtual const T* HeldObject() const = 0;

protected:
    ~Holder() = default;
};

/// The object inside an entity; null for a null entity, an empty one, or one that holds no T.
template <class T>
const T* Held(const IZARNEntity* entity)
{
    const auto* holder = dynamic_cast<const Holder<T>*>(entity);
    return holder ? holder->HeldObject() : nullptr;
}

struct ReleaseEntity {
    void operator()(IZARNEntity* entity) const { entity->Release(); }
};

/// Owns an entity of which only the interface is known.
template <class Interface>
using EntityPointer = std::unique_ptr<Interface, ReleaseEntity>;

/// Makes an entity for the host to own.
template <class Class, class Interface, class... Arguments>
StatusCode HandOutEntity(Interface*& out, Arguments&&... arguments)
{
    return Guarded(Status::CreationFailed, [&] {
        out = std::make_unique<Class>(std::forward<Arguments>(arguments)...).release();
        return Status::Ok;
    });
}
