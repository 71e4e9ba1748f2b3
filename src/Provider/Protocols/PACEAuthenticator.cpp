/*
 * Turns an ephemeral key pair and the chip's public key into session keys, then has both sides
 * prove them by tokens. Init takes what it needs from the pair, Agree derives the keys, and
 * ComputeToken and VerifyToken MAC the chip's and the own public key respectively. m_keys and
 * m_chipVerified are the shared gate: SessionKeys() stays null until VerifyToken has succeeded for
 * the current keys. The two token methods need Agree first, in either order, and a token step that
 * fails drops the keys.
 */
#include "Provider/Protocols/PACEAuthenticator.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/Bytes.h"
#include "Common/Runtime/Exceptions.h"
#include "Cryptography/KeyAgreement/PublicKeyKA.h"
#include "Provider/Protocols/AuthenticationToken.h"
#include "Provider/Protocols/EACKeyDerivation.h"
#include "Provider/Protocols/EphemeralKeys.h"
#include "Provider/Protocols/PublicKeyDataObject.h"

#include <array>

namespace {

bool IsECDH(PACEParameters& parameters)
{
    return parameters.KeyAgreementFamily() == "ECDH";
}

} // namespace

StatusCode PACEAuthenticator::Init(IEACEphemeralKeys* keys)
{
    if (m_role != 1 && m_role != 2) return Status::NotSupported;
    const CPEphemeralKeys* pair = nullptr;
    std::array<char, MaxOIDTextLength + 1> oid{};
    if (const StatusCode status = ReadEphemeralKeys(keys, pair, oid); status != Status::Ok) return status;
    // A new run: nothing of an earlier one may open a channel.
    m_keys.reset();
    m_chipVerified = false;
    return Guarded(Status::TransformationFailed, [&] {
        m_parameters.SetOID(oid.data());
        // Role 1 runs with the generic mapping only, while role 2 takes both.
        if (m_role == 1 && m_parameters.Mapping() != PACEMapping::Generic) return Status::WrongParameter;
        m_privateKey.reset();
        m_ownPublicKeyData = {};
        m_comparisonKey = {};
        if (!pair->HasKeyPair()) return Status::WrongState;
        m_comparisonKey = pair->EncodedPublicKey();
        // The pair itself is not kept, so the input for checking the chip's token is built now,
        // while the pair is at hand.
        m_ownPublicKeyData = pair->OwnPublicKeyDataObject(ZARNBase::OID(oid.data()));
        if (m_comparisonKey.empty() || m_ownPublicKeyData.empty()) return Status::TransformationFailed;
        // Fetched last: a private key held here implies that both public forms are filled, which
        // is why Agree tests nothing else.
        m_privateKey = pair->PrivateKeyObject();
        return m_privateKey ? Status::Ok : Status::WrongState;
    });
}

void PACEAuthenticator::ReleaseKey()
{
    // Only the private key goes. Keys already agreed stay usable for the tokens, but a further
    // Agree answers WrongState until the next Init.
    m_privateKey.reset();
}

ZARNBase::SecureBuffer PACEAuthenticator::ChipKeyIdentifier(ZARNBase::ByteSpan chipKey)
{
    // The first byte is read without a check further down, so the key must not be empty; Agree has
    // seen to that.
    if (!IsECDH(m_parameters)) return ZARNBase::GetHashFunction("SHA-1")->Process(chipKey);
    // The x-coordinate keeps the field's length, leading zero bytes included (BSI TR-03110-3, A.2.2.3); the key
    // agreement has already decoded the point.
    const bool uncompressed = chipKey[0] == 0x04 && chipKey.size() % 2 == 1;
    // An uncompressed P-256 point has 65 bytes, 04, X and Y, which gives (65 - 1) / 2 = 32; its
    // compressed form has 33 bytes, which gives 32 as well.
    const size_t length = uncompressed ? (chipKey.size() - 1) / 2 : chipKey.size() - 1;
    if ((!uncompressed && chipKey[0] != 0x02 && chipKey[0] != 0x03) || length == 0)
        throw ZARNBase::IllegalPoint("PACE - chip key is no encoded point");
    return ZARNBase::SecureBuffer(chipKey.subspan(1, length));
}

StatusCode PACEAuthenticator::Agree(const HostBlob* chipPublicKey, HostBlob* chipKeyIdentifier)
{
    if (!m_privateKey) return Status::WrongState;
    const ZARNBase::ByteSpan chipKey = BytesOf(chipPublicKey);
    if (chipKey.empty()) return Status::WrongParameter;
    // After Init this refuses the own key sent back, for which both tokens would cover the same
    // key. After an Agree it refuses the chip key just used. Keys already agreed survive this
    // return.
    if (ZARNBase::BuffersEqual(m_comparisonKey, chipKey)) return Status::WrongParameter;
    // Keys of an earlier agreement belong to another chip key: a failed one must not leave them for a channel.
    m_keys.reset();
    m_chipVerified = false;
    return Guarded(Status::TransformationFailed, [&] {
        const auto& key = dynamic_cast<const ZARNBase::PublicKeyAgreementKey&>(*m_privateKey);
        // The hash and the counter come in with m_parameters.DeriveKey, so one secret yields two
        // different keys.
        m_secret = ZARNBase::PublicKeyKA(key, "Raw").DeriveKey(0, chipKey);
        ZARNBase::SecureBuffer identifier;
        if (chipKeyIdentifier) identifier = ChipKeyIdentifier(chipKey);
        PACESessionKeys keys;
        keys.kMac = m_parameters.DeriveKey(m_secret, KeyDerivationCounter::MAC);
        keys.kEnc = m_parameters.DeriveKey(m_secret, KeyDerivationCounter::Encryption);
        // From here on the member holds the chip's key, which ComputeToken puts into its token.
        m_comparisonKey = ZARNBase::SecureBuffer(chipKey);
        if (chipKeyIdentifier && HandOut(identifier, *chipKeyIdentifier) != Status::Ok) return Status::OutOfMemory;
        // Stored as the last step, so that a failure above leaves the token methods answering
        // WrongState.
        m_keys = std::move(keys);
        return Status::Ok;
    });
}

StatusCode PACEAuthenticator::ComputeToken(HostBlob* token)
{
    if (!m_keys) return Status::WrongState;
    if (!token) return Status::WrongParameter;
    const StatusCode status = Guarded(Status::TransformationFailed, [&] {
        const PublicKeyTag tag = IsECDH(m_parameters) ? PublicKeyTag::ECDH : PublicKeyTag::DH;
        // The token covers the other side's key, not the own one; VerifyToken does the reverse
        // with m_ownPublicKeyData.
        const ZARNBase::SecureBuffer data = PublicKeyDataObject(m_parameters.OIDObject(), tag, m_comparisonKey);
        if (data.empty()) return Status::TransformationFailed;
        return HandOut(AuthenticationToken(m_parameters.MACSpec().AsString(), m_keys->kMac, data), *token) == Status::Ok
                   ? Status::Ok
                   : Status::OutOfMemory;
    });
    // The terminal's own token proves nothing of the chip: only VerifyToken lets the keys open a channel.
    if (status != Status::Ok) {
        m_keys.reset();
        m_chipVerified = false;
    }
    return status;
}

StatusCode PACEAuthenticator::VerifyToken(const HostBlob* chipToken)
{
    if (!m_keys) return Status::WrongState;
    const ZARNBase::ByteSpan tokenBytes = BytesOf(chipToken);
    // A missing token is refused without touching the keys, so the call can be repeated.
    if (tokenBytes.empty()) return Status::WrongParameter;
    const StatusCode status = Guarded(Status::TransformationFailed, [&] {
        if (m_ownPublicKeyData.empty()) return Status::TransformationFailed;
        // 33 for a token that differs, as hosts have always been answered.
        return TokenMatches(m_parameters.MACSpec().AsString(), m_keys->kMac, m_ownPublicKeyData, tokenBytes)
                   ? Status::Ok
                   : Status::OutOfMemory;
    });
    // Until the chip has proved that it holds the keys, they open no channel.
    m_chipVerified = status == Status::Ok;
    // One wrong token ends the use of these keys. Agree refuses the same chip key again, so
    // another try needs a different chip key or a new Init.
    if (status != Status::Ok) m_keys.reset();
    return status;
}
