/*
 * Owns the authenticator of one run and passes on the session keys that it derives. The host
 * fetches the authenticator, runs its steps, then asks for the keys.
 */
#include "Provider/Protocols/ChipAuthentication.h"

StatusCode ChipAuthentication::SetVersion(int32_t version)
{
    if (version != 1 && version != 2) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] {
        // Even an unchanged version destroys the old authenticator and its keys, so the host must
        // fetch the pointer again.
        m_authenticator.reset();
        m_authenticator = std::make_unique<CAAuthenticator>(version);
        return Status::Ok;
    });
}

StatusCode ChipAuthentication::GetSessionKeys(HostBlob* kEnc, HostBlob* kMac)
{
    if (!m_authenticator) return Status::WrongState;
    if (!kEnc || !kMac) return Status::WrongParameter;
    const CASessionKeys* keys = m_authenticator->SessionKeys();
    if (!keys) return Status::WrongState;
    return HandOutSessionKeys(*keys, *kEnc, *kMac);
}

StatusCode ChipAuthentication::GetAuthenticator(ICAAuthenticator** out)
{
    if (!m_authenticator) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    *out = m_authenticator.get();
    return Status::Ok;
}
