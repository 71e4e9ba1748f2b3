/*
 * Passes the host's calls on an ephemeral key pair to an implementation that is chosen by a
 * protocol OID. SetParameters comes first because it makes the implementation; then a domain is
 * set, and after it a private key is set or a pair generated. Without an implementation, Clear
 * does nothing and the key and domain methods return WrongState.
 */
#include "Provider/Protocols/EACEphemeralKeys.h"

StatusCode EACEphemeralKeys::SetParameters(const char* oid)
{
    if (!IsTextOfLength(oid, MaxOIDTextLength)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // The domain and the key pair live in the implementation, so they go too, even when the
        // same OID is set again.
        m_implementation.reset();
        // Stored before the implementation is made, so GetParameters returns the text even if no
        // implementation accepts it.
        m_parameterText = oid;
        m_implementation = MakeEphemeralKeys(m_parameterText);
        return m_implementation ? Status::Ok : Status::TransformationFailed;
    });
}

StatusCode EACEphemeralKeys::GetParameters(char* out)
{
    if (!out) return Status::WrongParameter;
    if (m_parameterText.empty()) return Status::WrongState;
    CopyText(m_parameterText, out);
    return Status::Ok;
}

StatusCode EACEphemeralKeys::SetDomain(const HostBlob* domain)
{
    if (!m_implementation) return Status::WrongState;
    return m_implementation->SetDomain(BytesOf(domain));
}

StatusCode EACEphemeralKeys::SetDomainByName(const char* name)
{
    if (!m_implementation) return Status::WrongState;
    if (!IsTextOfLength(name, CPEphemeralKeys::MaxNameLength)) return Status::WrongParameter;
    return m_implementation->SetDomainByName(name);
}

StatusCode EACEphemeralKeys::SetPrivateKey(const HostBlob* value)
{
    if (!m_implementation) return Status::WrongState;
    return m_implementation->SetPrivateValue(BytesOf(value));
}

StatusCode EACEphemeralKeys::GenerateKeyPair()
{
    if (!m_implementation) return Status::WrongState;
    return m_implementation->GenerateKeyPair();
}

void EACEphemeralKeys::Clear()
{
    if (!m_implementation) return;
    // The OID and the implementation stay, so a new domain can follow without another
    // SetParameters.
    m_implementation->ReleaseDomain();
    m_implementation->ReleaseKeyPair();
}

StatusCode EACEphemeralKeys::GetPublicKey(HostBlob* out)
{
    if (!m_implementation) return Status::WrongState;
    return HandOutKey(m_implementation->EncodedPublicKey(), out);
}

StatusCode EACEphemeralKeys::GetCompressedPublicKey(HostBlob* out)
{
    if (!m_implementation) return Status::WrongState;
    return HandOutKey(m_implementation->CompressedPublicKey(), out);
}

StatusCode EACEphemeralKeys::HandOutKey(ZARNBase::SecureBuffer key, HostBlob* out) const
{
    if (!out) return Status::WrongParameter;
    // Empty stands both for a missing key pair and for an encoding that failed.
    if (key.empty()) return Status::TransformationFailed;
    return HandOut(key.Span(), *out);
}
