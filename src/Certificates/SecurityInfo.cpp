/*
 * Converts single SecurityInfo elements between DER, objects and text entries. The base class
 * handles the enclosing SEQUENCE and the protocol, and calls the virtual DecodeFields and
 * EncodeFields for what follows, so each kind deals with its own fields only. MakeTRSecurityInfo
 * picks the class from the protocol but does not store it: the new object gets its protocol from
 * Decode, or from the caller. Optional numbers have a reserved value for "absent", which encoding
 * leaves out.
 */
#include "Certificates/SecurityInfo.h"

#include "Certificates/DataHolder.h"
#include "Certificates/StandardizedDomains.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"

#include <algorithm>

namespace ZARNBase {

namespace {

// `Info` is deduced from the static type of `*this` in each Clone, so the copy is of the full
// derived class and nothing is sliced off.
template <class Info>
std::unique_ptr<TRSecurityInfo> CopyOf(const Info& info)
{
    return std::make_unique<Info>(info);
}

} // namespace

void TRSecurityInfo::Decode(ByteSpan der)
{
    BERDecoder outer(der);
    BERDecoder info = outer.BeginConstructed(ASN1Tag::Sequence);
    info.Decode(protocol);
    // Fields are overwritten as they are read, so an exception from here on leaves the object
    // partly changed.
    DecodeFields(info);
    // DecodeFields may return with elements unread; this is what turns such a leftover into an
    // error.
    info.ExpectEnd();
}

SecureBuffer TRSecurityInfo::Encode() const
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence).Encode(protocol);
    EncodeFields(encoder);
    return encoder.EndConstructed().TakeContents();
}

std::unique_ptr<TRSecurityInfo> TerminalAuthenticationInfo::Clone() const
{
    return CopyOf(*this);
}

void TerminalAuthenticationInfo::ContentsTo(DataHolder& holder) const
{
    holder.Add("TA.Protocol", protocol.AsString());
    holder.Add("TA.Version", version);
    holder.Add("TA.FileID.FileID", ByteSpan(fileID));
    holder.Add("TA.FileID.SFileID", ByteSpan(shortFileID));
}

void TerminalAuthenticationInfo::DecodeFields(BERDecoder& decoder)
{
    decoder.DecodeUInt32(version);
    // Cleared first, so that an object decoded a second time keeps no FileID from the first.
    fileID.Resize(0);
    shortFileID.Resize(0);
    // The peek consumes nothing. With no element left the FileID is simply absent; an element of
    // another type stays unread, and ExpectEnd in Decode rejects it.
    if (!decoder.HasMoreItems() || !decoder.PeekObject().Is(ASN1Tag::Sequence, ASN1Class::Constructed)) return;
    decoder.BeginConstructed(ASN1Tag::Sequence)
        .DecodeString(fileID, ASN1Tag::OctetString)
        .DecodeOptionalString(shortFileID, ASN1Tag::OctetString, ASN1Tag::OctetString)
        .ExpectEnd();
}

void TerminalAuthenticationInfo::EncodeFields(DEREncoder& encoder) const
{
    encoder.EncodeUInt32(version);
    // The short identifier is written only inside a FileID, so without `fileID` a `shortFileID`
    // that is set is dropped.
    if (fileID.empty()) return;
    encoder.BeginConstructed(ASN1Tag::Sequence).EncodeString(fileID, ASN1Tag::OctetString);
    if (!shortFileID.empty()) encoder.EncodeString(shortFileID, ASN1Tag::OctetString);
    encoder.EndConstructed();
}

std::unique_ptr<TRSecurityInfo> ChipAuthenticationInfo::Clone() const
{
    return CopyOf(*this);
}

void ChipAuthenticationInfo::ContentsTo(DataHolder& holder) const
{
    holder.Add("CA.Protocol", protocol.AsString());
    holder.Add("CA.Version", version);
    holder.Add("CA.KeyIdentifier", keyID);
}

void ChipAuthenticationInfo::DecodeFields(BERDecoder& decoder)
{
    // An absent identifier and an explicit 0 both read as 0, and encoding then omits the element
    // in either case.
    decoder.DecodeUInt32(version).DecodeOptionalInteger(keyID, ASN1Tag::Integer, ASN1Class::Universal, 0);
}

void ChipAuthenticationInfo::EncodeFields(DEREncoder& encoder) const
{
    encoder.EncodeUInt32(version);
    if (keyID != 0) encoder.EncodeUInt32(keyID);
}

std::unique_ptr<TRSecurityInfo> ChipAuthPublicKeyInfo::Clone() const
{
    return CopyOf(*this);
}

void ChipAuthPublicKeyInfo::ContentsTo(DataHolder& holder) const
{
    holder.Add("CA.PublicKeyInfo.Protocol", protocol.AsString());
    holder.Add("CA.PublicKeyInfo.PublicKey", ByteSpan(publicKey));
    holder.Add("CA.PublicKeyInfo.KeyIdentifier", keyID);
}

void ChipAuthPublicKeyInfo::DecodeFields(BERDecoder& decoder)
{
    // Takes the element with its tag and length, not just its value, because EncodeFields writes
    // these bytes back without a header of its own.
    publicKey = SecureBuffer(decoder.NextObject().encoding);
    decoder.DecodeOptionalInteger(keyID, ASN1Tag::Integer, ASN1Class::Universal, 0);
}

void ChipAuthPublicKeyInfo::EncodeFields(DEREncoder& encoder) const
{
    // Nothing wraps or checks these bytes, so `publicKey` must hold one complete DER element.
    encoder.AddRawBytes(publicKey);
    if (keyID != 0) encoder.EncodeUInt32(keyID);
}

std::unique_ptr<TRSecurityInfo> PACEInfo::Clone() const
{
    return CopyOf(*this);
}

void PACEInfo::ContentsTo(DataHolder& holder) const
{
    holder.Add("PACE.Protocol", protocol.AsString());
    holder.Add("PACE.Version", version);
    // Without one, the text of 4294967295.
    holder.Add("PACE.ParameterIdentifier", static_cast<uint32_t>(parameterID));
    holder.Add("PACE.ParametersName", ParametersName());
}

std::string_view PACEInfo::ParametersName() const
{
    // Identifier 13 gives "Brainpool256r1"; 1 has no row in the table and gives an empty name,
    // just as no identifier does.
    return parameterID == NoParameterID ? std::string_view() : StandardizedDomainName(parameterID);
}

void PACEInfo::DecodeFields(BERDecoder& decoder)
{
    // The decoder works on unsigned numbers, so NoParameterID passes through as 4294967295 and the
    // cast below turns it back into -1. An encoded 4294967295 therefore also reads as "none".
    uint32_t id = 0;
    decoder.DecodeUInt32(version).DecodeOptionalInteger(id, ASN1Tag::Integer, ASN1Class::Universal,
                                                        static_cast<uint32_t>(NoParameterID));
    parameterID = static_cast<int32_t>(id);
}

void PACEInfo::EncodeFields(DEREncoder& encoder) const
{
    encoder.EncodeUInt32(version);
    // The test is against -1, not 0 as for the key identifiers, because 0 is a real domain here
    // ("MODP/BSI/1024").
    if (parameterID != NoParameterID) encoder.EncodeUInt32(static_cast<uint32_t>(parameterID));
}

std::unique_ptr<TRSecurityInfo> MakeTRSecurityInfo(const OID& protocol)
{
    // bsi-de protocols smartcards (BSI TR-03110-3, A.1.1), and the arc of each kind under it.
    static constexpr uint32_t Base[] = {0, 4, 0, 127, 0, 7, 2, 2};
    const auto arcs = protocol.Arcs();
    // More than eight arcs are required, which makes both first(8) and the index 8 below valid.
    // 0.4.0.127.0.7.2.2.4.2.2 has eleven, matches the base, and its ninth arc, 4, selects
    // PACEInfo; the arcs after that are not looked at.
    if (arcs.size() <= std::size(Base) || !std::ranges::equal(arcs.first(std::size(Base)), Base)) return nullptr;
    switch (arcs[std::size(Base)]) {
    case 1: return std::make_unique<ChipAuthPublicKeyInfo>();
    case 2: return std::make_unique<TerminalAuthenticationInfo>();
    case 3: return std::make_unique<ChipAuthenticationInfo>();
    case 4: return std::make_unique<PACEInfo>();
    default: return nullptr;
    }
}

} // namespace ZARNBase
