/*
 * Gives a host access to one PACE authenticator, which SetRole must create before the other calls
 * work; session keys come out only once the authenticator has them.
 */
#include "Provider/Protocols/PACE.h"

StatusCode PACE::SetRole(int32_t role)
{
    if (role != 1 && role != 2) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] {
        // Released first, so a failed construction leaves none and later calls answer WrongState.
        m_authenticator.reset();
        m_authenticator = std::make_unique<PACEAuthenticator>(role);
        return Status::Ok;
    });
}

StatusCode PACE::GetSessionKeys(HostBlob* kEnc, HostBlob* kMac)
{
    if (!m_authenticator) return Status::WrongState;
    if (!kEnc || !kMac) return Status::WrongParameter;
    const PACESessionKeys* keys = m_authenticator->SessionKeys();
    if (!keys) return Status::WrongState;
    return HandOutSessionKeys(*keys, *kEnc, *kMac);
}

// The pointer stays owned by this object, and a later SetRole with a valid role replaces what it
// points to.
StatusCode PACE::GetAuthenticator(IPACEAuthenticator** out)
{
    if (!m_authenticator) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    *out = m_authenticator.get();
    return Status::Ok;
}
