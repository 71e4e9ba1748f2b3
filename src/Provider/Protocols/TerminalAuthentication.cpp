#include "Provider/Protocols/TerminalAuthentication.h"

StatusCode TerminalAuthentication::SetVersion(int32_t version)
{
    m_authenticator.reset();
    if (version != 1 && version != 2) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] {
        m_authenticator = std::make_unique<TAAuthenticator>(version);
        return Status::Ok;
    });
}

StatusCode TerminalAuthentication::GetAuthenticator(ITAAuthenticator** out)
{
    if (!m_authenticator) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    *out = m_authenticator.get();
    return Status::Ok;
}
