/*
 * Runs the steps that finite-field and elliptic-curve ephemeral keys share, and leaves the
 * arithmetic to hooks of the derived classes. A domain must be there before a private value is
 * loaded or a pair generated. The setters report a status, while the getters report failure as an
 * empty buffer or a null pointer. The free functions choose an implementation by OID and get it
 * back from a host interface.
 */
#include "Provider/Protocols/EphemeralKeys.h"

#include "Common/ASN1/OID.h"
#include "Common/ASN1/OIDNames.h"
#include "Provider/Entity.h"
#include "Provider/Protocols/CAParameters.h"
#include "Provider/Protocols/EphemeralKeysDH.h"
#include "Provider/Protocols/EphemeralKeysECDH.h"
#include "Provider/Protocols/PACEParameters.h"

namespace {

// The empty value is an empty buffer for the encoders and a null pointer for PrivateKeyObject.
template <class Work>
auto OrEmpty(Work work) noexcept -> decltype(work())
{
    try {
        return work();
    } catch (...) {
        return {};
    }
}

/// "DH" of "DH(SHA-1)", "ECDSA" of "ECDSA/EMSA1BSI(SHA-256)".
std::string_view AlgorithmPart(std::string_view name)
{
    // With neither character, the search gives npos and the whole name is kept.
    return name.substr(0, name.find_first_of("(/"));
}

} // namespace

StatusCode CPEphemeralKeys::SetDomain(ZARNBase::ByteSpan encoding)
{
    if (encoding.empty()) return Status::WrongParameter;
    // The old domain goes first, so a failed decoding cannot leave it in use.
    ReleaseDomain();
    // The comma drops the hook's result and yields Ok, so a hook can report failure only by
    // throwing.
    return GuardedOrUndone([&] { return DecodeDomain(encoding), Status::Ok; }, [&] { ReleaseDomain(); });
}

StatusCode CPEphemeralKeys::SetDomainByName(std::string_view name)
{
    if (name.empty() || name.size() > MaxNameLength) return Status::WrongParameter;
    ReleaseDomain();
    return GuardedOrUndone([&] { return LoadNamedDomain(name), Status::Ok; }, [&] { ReleaseDomain(); });
}

StatusCode CPEphemeralKeys::SetPrivateValue(ZARNBase::ByteSpan value)
{
    if (!HasDomain()) return Status::WrongState;
    if (value.empty()) return Status::WrongParameter;
    // Comes after the checks: a call refused for its state or an empty value keeps the earlier
    // pair.
    ReleaseKeyPair();
    return GuardedOrUndone([&] { return LoadPrivateValue(value), Status::Ok; }, [&] { ReleaseKeyPair(); });
}

StatusCode CPEphemeralKeys::GenerateKeyPair()
{
    if (!HasDomain()) return Status::WrongState;
    ReleaseKeyPair();
    return GuardedOrUndone([&] { return Generate(), Status::Ok; }, [&] { ReleaseKeyPair(); });
}

ZARNBase::SecureBuffer CPEphemeralKeys::EncodedPublicKey() const
{
    if (!HasKeyPair()) return {};
    return OrEmpty([&] { return EncodePublicKey(); });
}

ZARNBase::SecureBuffer CPEphemeralKeys::PrivateValue() const
{
    if (!HasKeyPair()) return {};
    return OrEmpty([&] { return ZARNBase::BigInteger::Encode(PrivateNumber()); });
}

ZARNBase::SecureBuffer CPEphemeralKeys::CompressedPublicKey() const
{
    if (!HasKeyPair()) return {};
    return OrEmpty([&] { return CompressPublicKey(); });
}

ZARNBase::SecureBuffer CPEphemeralKeys::PublicKeyDataObject(const ZARNBase::OID& protocol, ZARNBase::ByteSpan key) const
{
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return OrEmpty([&] { return ::PublicKeyDataObject(protocol, Tag(), key); });
}

ZARNBase::SecureBuffer CPEphemeralKeys::OwnPublicKeyDataObject(const ZARNBase::OID& protocol) const
{
    const ZARNBase::SecureBuffer key = EncodedPublicKey();
    return PublicKeyDataObject(protocol, key.Span());
}

std::unique_ptr<ZARNBase::PrivateKey> CPEphemeralKeys::PrivateKeyObject() const
{
    if (!HasKeyPair()) return nullptr;
    return OrEmpty([&] { return CopyPrivateKey(); });
}

std::unique_ptr<CPEphemeralKeys> MakeEphemeralKeys(std::string_view oid) noexcept
{
    try {
        if (oid.empty() || oid.size() > PACEParameters::MaxOIDLength) return nullptr;
        std::string name = ZARNBase::OIDToString(ZARNBase::OID(oid));
        // The dotted text coming back means that the OID has no name, so the PACE table is asked
        // next and the chip-authentication table last.
        if (name == oid) {
            PACEParameterRow row;
            if (LookupPACEParameters(oid, row) == Status::Ok) {
                name = row.keyAgreement;
            } else {
                CAParameters chipAuthentication;
                chipAuthentication.SetOID(oid);
                name = chipAuthentication.KeyAgreementSpec().AlgorithmName(); // Throws for no CA OID either.
            }
        }
        const std::string_view algorithm = AlgorithmPart(name);
        // Signature OIDs count by their kind of key: "ECDSA/EMSA1BSI(SHA-256)" is cut to "ECDSA"
        // and gets elliptic-curve keys, while "RSA" gets finite-field ones.
        if (algorithm == "ECDH" || algorithm == "ECDSA") return std::make_unique<EACEphemeralKeysECDH>();
        if (algorithm == "DH" || algorithm == "RSA") return std::make_unique<EACEphemeralKeysDH>();
        return nullptr;
    } catch (...) {
        return nullptr;
    }
}

// On success, pair points to an object that keys still owns, so it must not outlive keys or its
// next SetParameters. On failure pair is unchanged, though oid may have been cleared or written.
StatusCode ReadEphemeralKeys(IEACEphemeralKeys* keys, const CPEphemeralKeys*& pair,
                             std::array<char, MaxOIDTextLength + 1>& oid)
{
    if (!keys) return Status::WrongParameter;
    const CPEphemeralKeys* held = Held<CPEphemeralKeys>(keys);
    if (!held) return Status::WrongState;
    // Zeros let the test below catch a GetParameters that reports Ok but writes nothing.
    oid = {};
    if (keys->GetParameters(oid.data()) != Status::Ok || oid[0] == '\0') return Status::WrongState;
    pair = held;
    return Status::Ok;
}
