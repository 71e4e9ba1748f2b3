/*
 * Passes the host's calls for mapping a nonce to a new domain to an implementation that is chosen
 * by a protocol OID. SetParameters must succeed first. The domain, the private key and the nonce
 * then go to the implementation, whose status is returned unchanged, and GetMappedDomain reads the
 * result back as an encoding.
 */
#include "Provider/Protocols/EACEphemeralParameters.h"

StatusCode EACEphemeralParameters::SetParameters(const char* oid)
{
    if (!IsTextOfLength(oid, MaxOIDTextLength)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // Whatever was set for the earlier OID goes with its implementation, so the host starts
        // again from the domain.
        m_implementation.reset();
        // Kept even if no implementation is made, so GetParameters can succeed after a failed
        // SetParameters.
        m_parameterText = oid;
        m_implementation = MakeEphemeralParameters(m_parameterText);
        return m_implementation ? Status::Ok : Status::TransformationFailed;
    });
}

StatusCode EACEphemeralParameters::GetParameters(char* out)
{
    if (!out) return Status::WrongParameter;
    if (m_parameterText.empty()) return Status::WrongState;
    CopyText(m_parameterText, out);
    return Status::Ok;
}

StatusCode EACEphemeralParameters::SetDomain(const HostBlob* domain)
{
    if (!m_implementation) return Status::WrongState;
    return m_implementation->SetDomain(BytesOf(domain));
}

StatusCode EACEphemeralParameters::SetDomainByName(const char* name)
{
    if (!m_implementation) return Status::WrongState;
    if (!IsTextOfLength(name, CPEphemeralParameters::MaxNameLength)) return Status::WrongParameter;
    return m_implementation->SetDomainByName(name);
}

StatusCode EACEphemeralParameters::SetPrivateKey(const HostBlob* value)
{
    if (!m_implementation) return Status::WrongState;
    return m_implementation->SetPrivateValue(BytesOf(value));
}

StatusCode EACEphemeralParameters::MapNonce(const HostBlob* nonce, const HostBlob* mappingData)
{
    if (!m_implementation) return Status::WrongState;
    return m_implementation->MapNonce(BytesOf(nonce), BytesOf(mappingData));
}

void EACEphemeralParameters::Clear()
{
    if (!m_implementation) return;
    // All three parts are released, but the OID and the implementation remain for another run.
    m_implementation->ReleaseDomain();
    m_implementation->ReleasePrivateKey();
    m_implementation->ReleaseMappedDomain();
}

StatusCode EACEphemeralParameters::GetMappedDomain(HostBlob* out)
{
    if (!m_implementation) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    const ZARNBase::SecureBuffer encoding = m_implementation->EncodedMappedDomain();
    // EncodedMappedDomain returns no status, so an empty encoding is its sign of failure.
    if (encoding.empty()) return Status::TransformationFailed;
    return HandOut(encoding.Span(), *out);
}
