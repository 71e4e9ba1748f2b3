/*
 * Makes a key pair for a row of the key-parameter table and hands its two values to the host as
 * byte strings. Generate finds the row, reads the family from the id and keeps the pair in the
 * object. GetKeys encodes the pair that is held, so it returns WrongState until a Generate has
 * succeeded.
 */
#include "Provider/Protocols/CAKeysGenerator.h"

#include "Common/ASN1/OIDNames.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/DHKey.h"
#include "Cryptography/PublicKey/ECDHKey.h"
#include "Cryptography/PublicKey/ECParameters.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/FFGroup.h"
#include "Provider/CodeTables.h"

namespace {

// The second-lowest hex digit of an id is its family: 0x2D & 0xF0 gives 0x20, elliptic curves, and
// 0x31 gives 0x30, finite fields.
constexpr int32_t FamilyMask = 0xF0;
constexpr int32_t ECFamily = 0x20;
constexpr int32_t DHFamily = 0x30;

std::unique_ptr<ZARNBase::PrivateKey> MakeKeyPair(int32_t id, std::string_view domain)
{
    auto& rng = ZARNBase::GlobalPseudoRNG;
    if ((id & FamilyMask) == ECFamily)
        return std::make_unique<ZARNBase::ECDHPrivateKey>(rng, ZARNBase::ECParameters(ZARNBase::StringToOID(domain)));
    // Whatever is not ECFamily is taken for DH, so the caller must rule out other families first.
    return std::make_unique<ZARNBase::DHPrivateKey>(rng, ZARNBase::FFGroup(domain));
}

struct KeyValues {
    ZARNBase::SecureBuffer privateValue;
    ZARNBase::SecureBuffer publicKey;
};

/// Empty values for a key of neither family.
KeyValues ValuesOf(const ZARNBase::PrivateKey& key)
{
    using ZARNBase::BigInteger;
    if (const auto* ec = dynamic_cast<const ZARNBase::ECDHPrivateKey*>(&key))
        return {BigInteger::Encode(ec->PrivateValue()), ZARNBase::EncodeECPoint(ec->PublicPoint())};
    if (const auto* dh = dynamic_cast<const ZARNBase::DHPrivateKey*>(&key))
        return {BigInteger::Encode(dh->X()), BigInteger::Encode(dh->Y())};
    return {};
}

} // namespace

StatusCode CAKeysGenerator::Generate(int32_t keyParametersId)
{
    const KeyParametersRow* row = FindRow(CodeTables::KeyParameters, keyParametersId);
    if (!row) return Status::WrongParameter;
    // An unknown id returns above and keeps the earlier pair; from here on a failure leaves none.
    m_keyPair.reset();
    const int32_t family = keyParametersId & FamilyMask;
    if (family != ECFamily && family != DHFamily) return Status::NotSupported;
    return Guarded(Status::TransformationFailed, [&] {
        m_keyPair = MakeKeyPair(keyParametersId, row->domain);
        return Status::Ok;
    });
}

StatusCode CAKeysGenerator::GetKeys(HostBlob* privateValue, HostBlob* publicKey)
{
    if (!m_keyPair) return Status::WrongState;
    if (!privateValue && !publicKey) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const KeyValues values = ValuesOf(*m_keyPair);
        // Both empty means a key of neither family; just one empty means an encoding that gave
        // nothing.
        if (values.privateValue.empty() && values.publicKey.empty()) return Status::NotSupported;
        if (values.privateValue.empty() || values.publicKey.empty()) return Status::TransformationFailed;
        if (privateValue && HandOut(values.privateValue, *privateValue) != Status::Ok) return Status::OutOfMemory;
        if (publicKey && HandOut(values.publicKey, *publicKey) != Status::Ok) {
            // The private value has already been handed out, so it is taken back: a failed call
            // leaves the host nothing to free.
            if (privateValue) FreeHostBlob(*privateValue);
            return Status::OutOfMemory;
        }
        return Status::Ok;
    });
}
