/*
 * Supplies two locks behind one interface: one enters a platform critical section, the other
 * merely tracks a flag. Each producer's Make hands the caller a new, unlocked mutex to own.
 */
#include "Common/Runtime/Mutex.h"

#include "Common/Runtime/Exceptions.h"
#include "Platform/CriticalSection.h"

namespace ZARNBase {
namespace {

class CriticalSectionMutex final : public Mutex {
public:
    void Lock() override { m_section.Enter(); }
    void Unlock() override { m_section.Leave(); }

private:
    Platform::CriticalSection m_section;
};

class NoMutex final : public Mutex {
public:
    void Lock() override
    {
        // The throw comes before the flag changes, so a refused Lock leaves the first one in
        // force.
        if (m_locked) throw InvalidState("Mutex is already locked");
        m_locked = true;
    }

    void Unlock() override
    {
        if (!m_locked) throw InvalidState("Mutex is not locked");
        m_locked = false;
    }

private:
    bool m_locked = false;
};

} // namespace

std::unique_ptr<Mutex> CSMutexProducer::Make() const
{
    return std::make_unique<CriticalSectionMutex>();
}

std::unique_ptr<Mutex> NoMutexProducer::Make() const
{
    return std::make_unique<NoMutex>();
}

} // namespace ZARNBase
