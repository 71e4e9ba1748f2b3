/*
 * Runs the steps of a PACE nonce mapping that do not depend on the kind of group, and chooses the
 * group's implementation from the OID. Each setter checks its input, releases what the new value
 * makes stale and then calls a virtual step under a guard that undoes a partial result. MapNonce
 * needs a domain, and for the generic mapping a private key as well; its result stays stored until
 * a setter, a release or the next mapping drops it.
 */
#include "Provider/Protocols/EphemeralParameters.h"

#include "Provider/Boundary.h"
#include "Provider/Protocols/EphemeralParametersDH.h"
#include "Provider/Protocols/EphemeralParametersECDH.h"
#include "Provider/Protocols/PACEPseudoRandomFunction.h"

#include <stdexcept>

StatusCode CPEphemeralParameters::SetDomain(ZARNBase::ByteSpan encoding)
{
    // Checked before any release, so an empty encoding leaves the earlier domain in place, while
    // one that fails to decode does not.
    if (encoding.empty()) return Status::WrongParameter;
    ReleaseDomain();
    ReleaseMappedDomain();
    // The comma operator runs the void step and then yields Ok, which is reached only if the step
    // did not throw.
    return GuardedOrUndone([&] { return DecodeDomain(encoding), Status::Ok; }, [&] { ReleaseDomain(); });
}

StatusCode CPEphemeralParameters::SetDomainByName(std::string_view name)
{
    if (name.empty() || name.size() > MaxNameLength) return Status::WrongParameter;
    ReleaseDomain();
    ReleaseMappedDomain();
    return GuardedOrUndone([&] { return LoadNamedDomain(name), Status::Ok; }, [&] { ReleaseDomain(); });
}

StatusCode CPEphemeralParameters::SetPrivateValue(ZARNBase::ByteSpan value)
{
    if (!HasDomain()) return Status::WrongState;
    if (value.empty()) return Status::WrongParameter;
    ReleasePrivateKey();
    // A mapped domain made with the earlier key no longer matches the new one.
    ReleaseMappedDomain();
    return GuardedOrUndone([&] { return LoadPrivateValue(value), Status::Ok; }, [&] { ReleasePrivateKey(); });
}

StatusCode CPEphemeralParameters::GeneratePrivateKey()
{
    if (!HasDomain()) return Status::WrongState;
    ReleasePrivateKey();
    ReleaseMappedDomain();
    return GuardedOrUndone([&] { return GenerateKey(), Status::Ok; }, [&] { ReleasePrivateKey(); });
}

ZARNBase::SecureBuffer CPEphemeralParameters::MappingPublicValue() const
{
    if (!HasPrivateKey()) return {};
    try {
        return PublicValueOfKey();
    } catch (...) {
        return {};
    }
}

StatusCode CPEphemeralParameters::MapNonce(ZARNBase::ByteSpan nonce, ZARNBase::ByteSpan mappingData)
{
    if (!HasDomain()) return Status::WrongState;
    // Dropped before the arguments are checked, so a call with an empty nonce also loses the
    // earlier mapping.
    ReleaseMappedDomain();
    if (nonce.empty() || mappingData.empty()) return Status::WrongParameter;
    switch (m_mapping) {
    case PACEMapping::Generic:
        if (!HasPrivateKey()) return Status::WrongState;
        return GuardedOrUndone([&] { return MapGeneric(nonce, mappingData); }, [&] { ReleaseMappedDomain(); });
    case PACEMapping::Integrated:
        // No private key is asked for here, since the integrated mapping works from the two nonces
        // alone.
        return GuardedOrUndone([&] { return MapIntegrated(nonce, mappingData); }, [&] { ReleaseMappedDomain(); });
    }
    return Status::WrongParameter;
}

ZARNBase::SecureBuffer CPEphemeralParameters::EncodedMappedDomain() const
{
    if (!HasMappedDomain()) return {};
    try {
        return EncodeMappedDomain();
    } catch (...) {
        return {};
    }
}

ZARNBase::SecureBuffer CPEphemeralParameters::PseudoRandom(ZARNBase::ByteSpan s, ZARNBase::ByteSpan t,
                                                           size_t fieldBytes) const
{
    // Eight bytes more than the field, so that the callers' reduction modulo p is close to
    // uniform: a 32-byte field asks for 40 bytes.
    ZARNBase::SecureBuffer r = PACEPseudoRandomFunction(m_cipherName, s, t, fieldBytes + 8);
    if (r.empty()) throw std::invalid_argument("PACE - the nonces do not have the length of the cipher");
    return r;
}

std::unique_ptr<CPEphemeralParameters> MakeEphemeralParameters(std::string_view oid) noexcept
{
    // The function is noexcept, so whatever the table lookup or an allocation throws must end here
    // as null.
    try {
        if (oid.empty() || oid.size() > PACEParameters::MaxOIDLength) return nullptr;
        PACEParameters parameters(oid);
        const std::string family = parameters.KeyAgreementFamily();
        const std::string cipher = parameters.CipherName();
        if (family == "ECDH") return std::make_unique<EACEphemeralParametersECDH>(cipher, parameters.Mapping());
        if (family == "DH") return std::make_unique<EACEphemeralParametersDH>(cipher, parameters.Mapping());
        return nullptr;
    } catch (...) {
        return nullptr;
    }
}
