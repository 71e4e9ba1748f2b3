/*
 * Decodes the security infos that a chip presents and hands them out by kind and index. Decode
 * fills m_infos, GetCount tells how many of a kind there are, and the getters fetch one through
 * Find and convert its fields for the host. Numbers are clamped to int32_t, file identifiers are
 * packed into integers, and a chip authentication key is split into public value and domain
 * parameters. A malformed field gives WrongFormat, an index past the last info EndOfList.
 */
#include "Documents/LDS/SIDataGroup.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/Exceptions.h"
#include "Cryptography/PublicKey/ECKey.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/FFKey.h"
#include "Cryptography/PublicKey/KeyFactory.h"

#include <algorithm>
#include <limits>
#include <memory>

using namespace ZARNBase;

namespace {

// Values above the signed range become its maximum instead of turning negative: 3000000000 gives
// 2147483647.
int32_t Clamped(uint32_t value)
{
    return static_cast<int32_t>(std::min<uint32_t>(value, std::numeric_limits<int32_t>::max()));
}

/// A file identifier of up to four bytes, big-endian; 0 for none.
bool ReadFileID(ByteSpan bytes, int32_t& out)
{
    if (bytes.size() > sizeof(uint32_t)) return false;
    uint32_t value = 0;
    // The bytes 01 1C give 0x011C, which is 284. No bytes leave 0, so an absent identifier looks
    // the same as one of zero.
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    out = static_cast<int32_t>(value);
    return true;
}

StatusCode HandOutProtocol(const TRSecurityInfo& info, char* out)
{
    // The caller passes no buffer length, so the limit is the fixed MaxOIDTextLength.
    return HandOutText(info.protocol.AsString(), MaxOIDTextLength, out);
}

/// Of an EC key the point, uncompressed; of a DH key y, without zeros in front.
void ChipKeyOf(const PublicKey& key, SecureBuffer& publicKey, SecureBuffer& parameters)
{
    // The class alone does not settle the use of a key, so the algorithm name must match too. Any
    // other key throws, which the caller's Guarded turns into WrongFormat.
    if (const auto* ec = dynamic_cast<const ECPublicKey*>(&key); ec && key.AlgorithmName() == "ECDSA") {
        publicKey = EncodeECPoint(ec->PublicPoint());
        // Explicit parameters spell out the curve instead of naming it, so the receiver needs no
        // table of curves.
        parameters = ec->Domain().DEREncode(ECDomainEncoding::Explicit);
    } else if (const auto* ff = dynamic_cast<const FFPublicKey*>(&key); ff && key.AlgorithmName() == "DH") {
        // A y of 0 has no bytes in this form, and is no public value to hand out.
        if (ff->Y().IsZero()) throw DecodingError("Not a public value for chip authentication");
        publicKey = BigInteger::Encode(ff->Y());
        // X9.42 DomainParameters, which need q.
        parameters = ff->Group().DEREncode(FFGroupFormat::X942);
    } else {
        throw DecodingError("Not a key for chip authentication");
    }
}

} // namespace

StatusCode SIDataGroup::Decode(const HostBlob* in)
{
    if (!HasBytes(in)) return Status::WrongParameter;
    Clear();
    return Guarded(Status::WrongFormat, [&] {
        constexpr uint8_t SetIdentifier = 0x31;
        BERDecoder decoder(BytesOf(in));
        // Filled apart from m_infos and moved there only when complete, so the getters do not see
        // a partly decoded set.
        auto infos = std::make_unique<TRSecurityInfos>();
        // HasBytes has made sure that there is a first byte. 0x31 is the tag of a universal SET,
        // which means that the infos come without a wrapper.
        if (in->data[0] == SetIdentifier) {
            infos->Decode(decoder);
        } else {
            // The wrapper of data group 14 (ICAO Doc 9303-10, 4.7.14), whose tag is not looked at.
            BERDecoder wrapped = decoder.BeginConstructed(ASN1Tag::Set, ASN1Class::Application);
            infos->Decode(wrapped);
        }
        m_infos = std::move(infos);
        return Status::Ok;
    });
}

StatusCode SIDataGroup::GetCount(uint32_t kind, uint32_t* count)
{
    if (!count) return Status::WrongParameter;
    // The kind is checked before the state, so an unknown kind gives WrongParameter even when
    // nothing is decoded.
    if (kind < SecurityInfoKind::ChipAuthenticationPublicKey || kind > SecurityInfoKind::PACE)
        return Status::WrongParameter;
    if (!m_infos) return Status::WrongState;
    return Guarded(Status::WrongFormat, [&] {
        switch (kind) {
        case SecurityInfoKind::ChipAuthenticationPublicKey:
            *count = static_cast<uint32_t>(m_infos->InfosOf<ChipAuthPublicKeyInfo>().size());
            break;
        case SecurityInfoKind::ChipAuthentication:
            *count = static_cast<uint32_t>(m_infos->InfosOf<ChipAuthenticationInfo>().size());
            break;
        case SecurityInfoKind::TerminalAuthentication:
            *count = static_cast<uint32_t>(m_infos->InfosOf<TerminalAuthenticationInfo>().size());
            break;
        // Takes what the range check above leaves over, which is PACE.
        default: *count = static_cast<uint32_t>(m_infos->InfosOf<PACEInfo>().size()); break;
        }
        return Status::Ok;
    });
}

// Returns the info at the index among those of its type, so indexes count separately for each
// kind. On null, status holds the reason; on success it is not touched, so callers start it at Ok.
// The pointer refers to an info of m_infos and must not be used after the next Decode.
template <class Info>
const Info* SIDataGroup::Find(uint32_t index, StatusCode& status) const
{
    if (!m_infos) {
        status = Status::WrongFormat;
        return nullptr;
    }
    const std::vector<const Info*> infos = m_infos->InfosOf<Info>();
    if (index >= infos.size()) {
        status = Status::EndOfList;
        return nullptr;
    }
    return infos[index];
}

StatusCode SIDataGroup::GetChipAuthenticationInfo(uint32_t index, char* protocol, int32_t* version, int32_t* keyID)
{
    if (!protocol || !version || !keyID) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        StatusCode status = Status::Ok;
        const auto* info = Find<ChipAuthenticationInfo>(index, status);
        if (!info) return status;
        // Copying the text can fail, so it comes before the numbers, which are then written only
        // on success.
        if (const StatusCode copied = HandOutProtocol(*info, protocol); copied != Status::Ok) return copied;
        *version = Clamped(info->version);
        *keyID = Clamped(info->keyID);
        return Status::Ok;
    });
}

StatusCode SIDataGroup::GetTerminalAuthenticationInfo(uint32_t index, char* protocol, int32_t* version, int32_t* fileID,
                                                      int32_t* shortFileID)
{
    if (!protocol || !version || !fileID || !shortFileID) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        StatusCode status = Status::Ok;
        const auto* info = Find<TerminalAuthenticationInfo>(index, status);
        if (!info) return status;
        // Both identifiers are converted before any output is written, so one that is longer than
        // four bytes leaves all of the caller's variables as they were.
        int32_t file = 0;
        int32_t shortFile = 0;
        if (!ReadFileID(info->fileID, file) || !ReadFileID(info->shortFileID, shortFile)) return Status::WrongFormat;
        if (const StatusCode copied = HandOutProtocol(*info, protocol); copied != Status::Ok) return copied;
        *version = Clamped(info->version);
        *fileID = file;
        *shortFileID = shortFile;
        return Status::Ok;
    });
}

StatusCode SIDataGroup::GetChipAuthenticationPublicKey(uint32_t index, char* protocol, HostBlob* publicKey,
                                                       HostBlob* parameters, int32_t* keyID)
{
    if (!protocol || !publicKey || !parameters || !keyID) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        StatusCode status = Status::Ok;
        const auto* info = Find<ChipAuthPublicKeyInfo>(index, status);
        if (!info) return status;
        SecureBuffer key;
        SecureBuffer domain;
        // Null for an algorithm that has a name but no key, which a false chip can send.
        const std::unique_ptr<PublicKey> chipKey = LoadPublicKey(info->publicKey);
        if (!chipKey) return Status::WrongFormat;
        ChipKeyOf(*chipKey, key, domain);
        if (const StatusCode copied = HandOutProtocol(*info, protocol); copied != Status::Ok) return copied;
        // Both blobs are made before either is handed out. If the second fails, the first is freed
        // by its owner and the caller's blobs stay unchanged. The exchange below then empties the
        // owners, so that they do not free what the caller now holds.
        OwnedBlob keyOut;
        OwnedBlob domainOut;
        if (!SecureBufferToHostBlob(key, keyOut) || !SecureBufferToHostBlob(domain, domainOut))
            return Status::WrongFormat;
        *publicKey = std::exchange(static_cast<HostBlob&>(keyOut), {});
        *parameters = std::exchange(static_cast<HostBlob&>(domainOut), {});
        *keyID = Clamped(info->keyID);
        return Status::Ok;
    });
}

StatusCode SIDataGroup::GetPACEInfo(uint32_t index, char* protocol, int32_t* version, int32_t* parameterID,
                                    char* parametersName)
{
    // parameterID and parametersName are optional and may be null.
    if (!protocol || !version) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        StatusCode status = Status::Ok;
        const auto* info = Find<PACEInfo>(index, status);
        if (!info) return status;
        if (const StatusCode copied = HandOutProtocol(*info, protocol); copied != Status::Ok) return copied;
        *version = Clamped(info->version);
        if (parameterID) *parameterID = info->parameterID;
        if (!parametersName) return Status::Ok;
        const std::string_view name = info->ParametersName();
        // A parameter ID without a known name gives NotSupported, with protocol, version and ID
        // already written, so the caller can still use the ID. An info without any ID succeeds
        // with an empty name.
        if (name.empty() && info->parameterID != PACEInfo::NoParameterID) return Status::NotSupported;
        CopyText(name, parametersName);
        return Status::Ok;
    });
}
