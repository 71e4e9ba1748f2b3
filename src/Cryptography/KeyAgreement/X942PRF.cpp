/*
 * Derives key material by hashing the secret with SHA-1, followed by a DER structure that is
 * rebuilt for each block. The structure names the key wrap algorithm and carries the block
 * counter, the optional party information and the key length.
 */
#include "Cryptography/KeyAgreement/X942PRF.h"

#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"

namespace ZARNBase {
namespace {

constexpr uint16_t PartyAInfoTag = 0;
constexpr uint16_t SuppPubInfoTag = 2;

std::array<uint8_t, 4> BigEndian(uint32_t value)
{
    std::array<uint8_t, 4> bytes{};
    StoreBigEndian(value, bytes.data());
    return bytes;
}

// Tags 0 and 2 are explicit, so each wraps a complete octet string. The counter and the length are
// fixed at four bytes, leading zeros included.
SecureBuffer OtherInfo(const OID& keyWrap, uint32_t counter, ByteSpan partyAInfo, uint32_t keyBits)
{
    DEREncoder fields;
    fields.BeginConstructed(ASN1Tag::Sequence)
        .Encode(keyWrap)
        .EncodeString(BigEndian(counter), ASN1Tag::OctetString)
        .EndConstructed();
    // An empty parameter leaves the field out altogether, which hashes differently from an empty
    // octet string.
    if (!partyAInfo.empty())
        fields.BeginExplicit(PartyAInfoTag).EncodeString(partyAInfo, ASN1Tag::OctetString).EndExplicit();
    fields.BeginExplicit(SuppPubInfoTag).EncodeString(BigEndian(keyBits), ASN1Tag::OctetString).EndExplicit();
    return WrapInSequence(fields.TakeContents());
}

} // namespace

// A known name is replaced by its dotted OID, which is then also what Name() shows.
X942PRF::X942PRF(std::string_view keyWrapAlgorithm)
    : m_keyWrapOID(HaveOID(keyWrapAlgorithm) ? StringToOID(keyWrapAlgorithm).AsString() : std::string(keyWrapAlgorithm))
{
}

SecureBuffer X942PRF::Derive(size_t keyLength, ByteSpan secret, ByteSpan parameter)
{
    const OID keyWrap(m_keyWrapOID);
    const std::unique_ptr<HashFunction> hash = GetHashFunction("SHA-1");
    return ConcatenateBlocks(keyLength, [&](uint32_t counter) {
        hash->Update(secret);
        // The length is that of the whole key in bits: 24 bytes give 192 in both blocks, whose 40
        // bytes are then cut to 24. A shorter key is therefore not a prefix of a longer one.
        return hash->Process(OtherInfo(keyWrap, counter, parameter, static_cast<uint32_t>(8 * keyLength)));
    });
}

} // namespace ZARNBase
