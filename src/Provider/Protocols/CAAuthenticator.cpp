/*
 * Runs the terminal's side of chip authentication: Init takes over an ephemeral key pair, Agree
 * computes the shared secret with the chip's public key, and VerifyToken checks the chip's token.
 * Version 1 has its session keys after Agree; otherwise they wait for the nonce and a matching
 * token. Each step clears the results that it is about to replace.
 */
#include "Provider/Protocols/CAAuthenticator.h"

#include "Cryptography/KeyAgreement/PublicKeyKA.h"
#include "Provider/Protocols/AuthenticationToken.h"
#include "Provider/Protocols/EphemeralKeys.h"

#include <array>

StatusCode CAAuthenticator::Init(IEACEphemeralKeys* keys)
{
    const CPEphemeralKeys* pair = nullptr;
    std::array<char, MaxOIDTextLength + 1> oid{};
    // A refused argument returns before anything is cleared, so the earlier run survives it.
    if (const StatusCode status = ReadEphemeralKeys(keys, pair, oid); status != Status::Ok) return status;
    // A new run: nothing of an earlier one may open a channel.
    m_keys.reset();
    m_secret = {};
    return Guarded(Status::TransformationFailed, [&] {
        m_parameters.SetOID(oid.data());
        m_privateKey.reset();
        m_publicKeyData = {};
        // The private key is already gone here, so Agree answers WrongState until a later Init
        // succeeds.
        if (!pair->HasKeyPair()) return Status::WrongState;
        m_publicKeyData = pair->OwnPublicKeyDataObject(ZARNBase::OID(oid.data()));
        m_privateKey = pair->PrivateKeyObject();
        return m_privateKey ? Status::Ok : Status::TransformationFailed;
    });
}

// Ends further agreements, but the secret and the public key data stay, so VerifyToken can still
// follow.
void CAAuthenticator::ReleaseKey()
{
    m_privateKey.reset();
}

StatusCode CAAuthenticator::Agree(const HostBlob* chipPublicKey)
{
    const ZARNBase::ByteSpan chipKey = BytesOf(chipPublicKey);
    if (chipKey.empty()) return Status::WrongParameter;
    if (!m_privateKey) return Status::WrongState;
    // Cleared before the attempt, so that a failed agreement leaves no older keys in use.
    m_keys.reset();
    m_secret = {};
    return Guarded(Status::TransformationFailed, [&] {
        static_cast<void>(m_parameters.CipherSpec()); // Refuses keys of a protocol that is not chip authentication.
        // A key of a kind that cannot agree throws here, inside Guarded.
        const auto& key = dynamic_cast<const ZARNBase::PublicKeyAgreementKey&>(*m_privateKey);
        m_secret = ZARNBase::PublicKeyKA(key, "Raw").DeriveKey(0, chipKey);
        if (m_version == 1) m_keys = DeriveCASessionKeysV1(m_parameters, m_secret);
        return Status::Ok;
    });
}

StatusCode CAAuthenticator::VerifyToken(const HostBlob* token, const HostBlob* nonce)
{
    const ZARNBase::ByteSpan tokenBytes = BytesOf(token);
    const ZARNBase::ByteSpan nonceBytes = BytesOf(nonce);
    if (tokenBytes.empty() || nonceBytes.empty()) return Status::WrongParameter;
    if (m_version == 1) return Status::NotSupported;
    if (nonceBytes.size() < CANonceLength) return Status::WrongParameter;
    // A failed check thus also withdraws the keys of an earlier success. The secret stays, so
    // another token can be tried.
    m_keys.reset();
    if (m_secret.empty() || m_publicKeyData.empty()) return Status::TransformationFailed;
    return Guarded(Status::TransformationFailed, [&] {
        CASessionKeys keys = DeriveCASessionKeysV2(m_parameters, m_secret, nonceBytes);
        // 33 for a token that differs, as hosts have always been answered.
        if (!TokenMatches(m_parameters.MACSpec().AsString(), keys.kMac, m_publicKeyData, tokenBytes))
            return Status::OutOfMemory;
        // Reached only with a matching token; until then the derived keys are local.
        m_keys = std::move(keys);
        return Status::Ok;
    });
}
