#pragma once

#include <memory>

namespace ZARNBase {

class Mutex {
public:
    virtual ~Mutex() = default;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

class MutexProducer {
public:
    virtual ~MutexProducer() = default;

    virtual std::unique_ptr<Mutex> Make() const = 0;
};

/// Makes mutexes on the platform's critical sections, which the owning thread may lock again.
class CSMutexProducer final : public MutexProducer {
public:
    std::unique_ptr<Mutex> Make() const override;
};

/// Makes mutexes for a single thread: they exclude nothing, and throw InvalidState unless Lock and Unlock alternate.
class NoMutexProducer final : public MutexProducer {
public:
    std::unique_ptr<Mutex> Make() const override;
};

/// Holds a mutex for a scope.
class MutexHolder {
public:
    explicit MutexHolder(Mutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~MutexHolder() { m_mutex.Unlock(); }

    MutexHolder(const MutexHolder&) = delete;
    MutexHolder& operator=(const MutexHolder&) = delete;

private:
    Mutex& m_mutex;
};

} // namespace ZARNBase
