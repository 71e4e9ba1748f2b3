/*
 * Leads a PACE run from the password to the ephemeral key pair, one step per call. SetPassword
 * comes first; then a nonce and a mapping key are set in either order, MapNonce joins them into
 * the mapped domain, and GenerateEphemeralKeys makes a pair on it. Nonce, mapping key and mapped
 * domain can also be supplied by the host. m_state has a bit for each finished step: a step checks
 * the bits it needs, clears its own and those built on it, and sets its own again only on success.
 */
#include "Provider/Protocols/PACEKeysGenerator.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/HashFunction.h"
#include "Common/Pipes/Channel.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Cipher/CipherFactory.h"
#include "Provider/Protocols/EACKeyDerivation.h"

namespace {

bool IsPasswordType(uint32_t type)
{
    // The type matters again in SetPassword, where MRZ is hashed and the others are taken as
    // bytes.
    return (type >= PasswordType::MRZ && type <= PasswordType::PUK) || type == 131 || type == 132;
}

} // namespace

void PACEKeysGenerator::Reset()
{
    m_state = 0;
    m_ephemeralKeys.reset();
    m_implementation.reset();
    m_password = {};
    m_nonce = {};
    m_terminalNonce = {};
    m_mappedDomain = {};
    // With an empty OID each table lookup throws, which DeriveKey turns into an empty result.
    m_parameters.SetOID({});
}

StatusCode PACEKeysGenerator::SetPassword(const char* oid, const char* domain, const char* password, uint32_t type)
{
    if (!oid || !domain || !password) return Status::WrongParameter;
    // Null arguments leave the current run as it was; from here on any failure discards it.
    Reset();
    if (!IsPasswordType(type)) return Status::WrongParameter;
    const StatusCode status = Guarded(Status::TransformationFailed, [&] {
        const std::string_view text(password);
        if (type == PasswordType::MRZ) {
            // An MRZ text is replaced by its 20-byte SHA-1 hash, whatever its length, so the test
            // for empty text is needed only in the other branch.
            const auto hash = ZARNBase::GetHashFunction("SHA-1");
            hash->Update(ZARNBase::AsBytes(text));
            m_password = hash->Final();
        } else {
            if (text.empty()) return Status::OutOfMemory;
            m_password = ZARNBase::SecureBuffer(ZARNBase::AsBytes(text));
        }
        m_parameters.SetOID(oid);
        m_implementation = MakeEphemeralParameters(oid);
        if (!m_implementation) return Status::TransformationFailed;
        return m_implementation->SetDomainByName(domain);
    });
    if (status != Status::Ok) {
        // Drops a password or parameters that were set before the failure, so that no
        // half-prepared run remains.
        Reset();
        return status;
    }
    // A plain assignment will do, as Reset has cleared the other bits. Once this bit is set,
    // m_implementation is not null, which the later steps rely on.
    m_state = Password;
    return Status::Ok;
}

ZARNBase::SecureBuffer PACEKeysGenerator::DeriveKey(ZARNBase::ByteSpan secret, uint32_t counter) noexcept
{
    // An exception leaving a noexcept function would end the process. Failures therefore come back
    // as an empty buffer, which the caller has to test as DecryptNonce does.
    try {
        if (secret.empty()) return {};
        return m_parameters.DeriveKey(secret, counter);
    } catch (...) {
        return {};
    }
}

StatusCode PACEKeysGenerator::DecryptNonce(const HostBlob* encryptedNonce)
{
    if (!Done(Password)) return Status::WrongState;
    // The old nonce goes before the argument is checked, so even a call with an empty nonce
    // invalidates what was built on it.
    m_nonce = {};
    // The mapping key does not depend on the nonce and stays: with all steps done, 0x1F becomes
    // 0x05, Password and MappingData.
    Undo(Nonce | MappedDomain | Ephemeral);
    if (!HasBytes(encryptedNonce)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const ZARNBase::SecureBuffer key = DeriveKey(m_password.Span(), KeyDerivationCounter::Password);
        if (key.empty()) return Status::TransformationFailed;
        const ZARNBase::ByteSpan encrypted = BytesOf(encryptedNonce);
        const ZARNBase::SCANName cipher = m_parameters.CipherSpec();
        // Without padding only whole blocks can be decrypted: for AES with its 16-byte block, 32
        // bytes pass and 20 do not.
        if (encrypted.size() % ZARNBase::BlockSizeOf(cipher.AlgorithmName()) != 0) return Status::TransformationFailed;
        // The row's "AES-128/CBC" becomes "AES-128/CBC/NoPadding" here. A wrong password raises no
        // error at this point, since there is no padding to check; it merely gives another nonce,
        // and the two sides end up with different keys.
        ZARNBase::SecureBuffer nonce = ZARNBase::RunThroughChannel(
            ZARNBase::GetKeyedCipherProcessor(cipher.AlgorithmName() + "/" + cipher.CipherMode() + "/NoPadding", key,
                                              {}, ZARNBase::CipherDirection::Decrypt),
            encrypted);
        if (nonce.size() != encrypted.size()) return Status::TransformationFailed;
        m_nonce = std::move(nonce);
        m_state |= Nonce;
        return Status::Ok;
    });
}

StatusCode PACEKeysGenerator::SetNonce(const HostBlob* nonce)
{
    // Takes a nonce in the clear, so no key is derived from the password. The later steps are
    // undone as in DecryptNonce, and the length is not checked here.
    if (!Done(Password)) return Status::WrongState;
    m_nonce = {};
    Undo(Nonce | MappedDomain | Ephemeral);
    if (!HasBytes(nonce)) return Status::WrongParameter;
    return Guarded(Status::OutOfMemory, [&] {
        m_nonce = ZARNBase::SecureBuffer(BytesOf(nonce));
        m_state |= Nonce;
        return Status::Ok;
    });
}

StatusCode PACEKeysGenerator::GenerateMappingKeys(HostBlob* out)
{
    if (!Done(Password)) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    m_terminalNonce = {};
    // Both kinds of mapping secret are dropped before a new one is made, so a failure cannot leave
    // the old one behind. The nonce stays: 0x1F becomes 0x03.
    m_implementation->ReleasePrivateKey();
    m_implementation->ReleaseMappedDomain();
    Undo(MappingData | MappedDomain | Ephemeral);
    return Guarded(Status::TransformationFailed, [&] {
        if (m_implementation->Mapping() == PACEMapping::Integrated) {
            // The integrated mapping has no key pair: its mapping data are a random t as long as a
            // key of the suite, 16, 24 or 32 bytes.
            ZARNBase::SecureBuffer t(m_parameters.KeyLength());
            ZARNBase::GlobalPseudoRNG.Randomize(t.Span());
            const StatusCode status = HandOut(t.Span(), *out);
            if (status != Status::Ok) return status;
            // Kept only once the host has received it; a t that never got out would be of no use
            // for the mapping.
            m_terminalNonce = std::move(t);
        } else {
            StatusCode status = m_implementation->GeneratePrivateKey();
            // Only the public value leaves; the private key remains in m_implementation for
            // MapNonce.
            if (status == Status::Ok) status = HandOut(m_implementation->MappingPublicValue().Span(), *out);
            if (status != Status::Ok) {
                m_implementation->ReleasePrivateKey();
                return status;
            }
        }
        m_state |= MappingData;
        return Status::Ok;
    });
}

StatusCode PACEKeysGenerator::SetMappingKey(const HostBlob* value)
{
    if (!Done(Password)) return Status::WrongState;
    if (!value) return Status::WrongParameter;
    // A null argument has left the run untouched, but an empty one is refused only after the old
    // mapping key is gone.
    m_terminalNonce = {};
    m_implementation->ReleasePrivateKey();
    m_implementation->ReleaseMappedDomain();
    Undo(MappingData | MappedDomain | Ephemeral);
    if (!HasBytes(value)) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        if (m_implementation->Mapping() == PACEMapping::Integrated) {
            // t serves as a cipher key, so its length must match exactly: 24 bytes for AES-192,
            // for example. The generic mapping takes the value as a private key instead.
            if (value->length != m_parameters.KeyLength()) return Status::WrongParameter;
            m_terminalNonce = ZARNBase::SecureBuffer(BytesOf(value));
        } else {
            const StatusCode status = m_implementation->SetPrivateValue(BytesOf(value));
            if (status != Status::Ok) return status;
        }
        m_state |= MappingData;
        return Status::Ok;
    });
}

StatusCode PACEKeysGenerator::MapNonce(const HostBlob* chipMappingData)
{
    // All three bits, 0x07, must be set; a mapping key without a nonce gives 0x05 and is refused.
    if (!Done(Password | Nonce | MappingData)) return Status::WrongState;
    const bool integrated = m_implementation->Mapping() == PACEMapping::Integrated;
    // The integrated mapping works from the stored t and ignores the argument, so null is allowed
    // there.
    if (!integrated && !chipMappingData) return Status::WrongParameter;
    m_mappedDomain = {};
    Undo(MappedDomain | Ephemeral);
    return Guarded(Status::TransformationFailed, [&] {
        const ZARNBase::ByteSpan mappingData = integrated ? m_terminalNonce.Span() : BytesOf(chipMappingData);
        const StatusCode status = m_implementation->MapNonce(m_nonce.Span(), mappingData);
        if (status != Status::Ok) return status;
        // The encoding is copied out of the implementation because GetMappedDomain and
        // GenerateEphemeralKeys read m_mappedDomain alone, whichever way it was filled.
        ZARNBase::SecureBuffer encoding = m_implementation->EncodedMappedDomain();
        if (encoding.empty()) return Status::TransformationFailed;
        m_mappedDomain = std::move(encoding);
        m_state |= MappedDomain;
        return Status::Ok;
    });
}

StatusCode PACEKeysGenerator::SetMappedDomain(const HostBlob* domain)
{
    // Only the password is required, so a host that knows the mapped domain can skip nonce and
    // mapping. Their bits stay set, and MapNonce can still replace this domain later.
    if (!Done(Password)) return Status::WrongState;
    if (!domain) return Status::WrongParameter;
    // The implementation holds the terminal's only copy of the mapping key, which a later MapNonce still needs.
    m_implementation->ReleaseMappedDomain();
    m_mappedDomain = {};
    Undo(MappedDomain | Ephemeral);
    if (!HasBytes(domain)) return Status::OutOfMemory;
    return Guarded(Status::OutOfMemory, [&] {
        m_mappedDomain = ZARNBase::SecureBuffer(BytesOf(domain));
        m_state |= MappedDomain;
        return Status::Ok;
    });
}

StatusCode PACEKeysGenerator::GetMappedDomain(HostBlob* out)
{
    // The one bit is enough, since no step can set it without a password.
    if (!Done(MappedDomain)) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return HandOut(m_mappedDomain.Span(), *out);
}

StatusCode PACEKeysGenerator::GenerateEphemeralKeys()
{
    if (!Done(MappedDomain)) return Status::WrongState;
    m_ephemeralKeys.reset();
    Undo(Ephemeral);
    // Built in a local and stored only with a domain and a key pair, so m_ephemeralKeys never
    // holds a half-made pair.
    std::unique_ptr<CPEphemeralKeys> keys = MakeEphemeralKeys(m_parameters.OIDText());
    if (!keys) return Status::TransformationFailed;
    StatusCode status = keys->SetDomain(m_mappedDomain.Span());
    if (status == Status::Ok) status = keys->GenerateKeyPair();
    if (status != Status::Ok) return status;
    m_ephemeralKeys = std::move(keys);
    m_state |= Ephemeral;
    return Status::Ok;
}

StatusCode PACEKeysGenerator::GetEphemeralKeys(HostBlob* privateValue, HostBlob* publicKey)
{
    if (!Done(Ephemeral) || !m_ephemeralKeys) return Status::WrongState;
    if (!privateValue && !publicKey) return Status::WrongParameter;
    // Both values are read before either is handed out, so a failure to read one leaves the
    // outputs alone. Either output may be null, but not both.
    const ZARNBase::SecureBuffer privateBytes = m_ephemeralKeys->PrivateValue();
    const ZARNBase::SecureBuffer publicBytes = m_ephemeralKeys->EncodedPublicKey();
    if (privateBytes.empty() || publicBytes.empty()) return Status::TransformationFailed;
    if (privateValue) {
        const StatusCode status = HandOut(privateBytes.Span(), *privateValue);
        if (status != Status::Ok) return status;
    }
    return publicKey ? HandOut(publicBytes.Span(), *publicKey) : Status::Ok;
}
