/*
 * Builds and reads the LDS security object, the signed list of data group hashes of a travel
 * document. Building runs Begin, AddDataGroup for each group, then Encode; reading runs Decode,
 * GetHashAlgorithm, then GetNextDataGroupHash until EndOfList. The two uses exclude each other,
 * since Begin drops the reader and Decode drops the encoder. Reading is a single forward pass, so
 * its calls must come in that order.
 */
#include "Documents/LDS/LDSSecurityObject.h"

#include "Common/ASN1/AlgorithmIdentifier.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/BigInteger/BigInteger.h"
#include "Provider/CodeTables.h"

using namespace ZARNBase;

namespace {

// ICAO Doc 9303-10, 4.6.2.2: version 1 carries the LDS version info, which this object does not read.
constexpr uint32_t LDSSecurityObjectVersion = 0;

} // namespace

void LDSSecurityObject::Forget() noexcept
{
    m_hashAlgorithm = 0;
    m_encoder.reset();
    m_reader.reset();
}

StatusCode LDSSecurityObject::Clear()
{
    Forget();
    return Guarded(Status::CreationFailed, [&] {
        m_encoder = std::make_unique<DEREncoder>();
        return Status::Ok;
    });
}

StatusCode LDSSecurityObject::Begin(uint32_t hashAlgorithm)
{
    if (!IsHashAlgorithmId(static_cast<int32_t>(hashAlgorithm))) return Status::WrongParameter;
    // Starts from a new encoder, so whatever an unfinished object had collected is discarded.
    if (const StatusCode status = Clear(); status != Status::Ok) return status;
    return Guarded(Status::TransformationFailed, [&] {
        const auto name = HashAlgorithmName(static_cast<int32_t>(hashAlgorithm));
        // Two sequences stay open after this, the object and its list of hashes. AddDataGroup
        // writes into the inner one, and Encode closes both.
        m_encoder->BeginConstructed(ASN1Tag::Sequence)
            .EncodeUInt32(LDSSecurityObjectVersion)
            .Encode(AlgorithmIdentifier(StringToOID(name), AlgorithmIdentifier::ParameterEncoding::NullParameters))
            .BeginConstructed(ASN1Tag::Sequence);
        // Set only after the header is written, so if that throws, AddDataGroup and Encode still
        // answer WrongState.
        m_hashAlgorithm = hashAlgorithm;
        return Status::Ok;
    });
}

StatusCode LDSSecurityObject::AddDataGroup(const HostBlob* dataGroup, uint32_t number)
{
    if (!m_encoder || m_hashAlgorithm == 0) return Status::WrongState;
    // Data groups are numbered 1 to 16.
    if (!HasBytes(dataGroup) || number == 0 || number > 16) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // The hash covers the bytes just as they are passed. Entries appear in the order of the
        // calls; nothing here sorts them or looks for a number used twice.
        const SecureBuffer digest =
            GetHashFunction(HashAlgorithmName(static_cast<int32_t>(m_hashAlgorithm)))->Process(BytesOf(dataGroup));
        m_encoder->BeginConstructed(ASN1Tag::Sequence)
            .EncodeUInt32(number)
            .EncodeString(digest, ASN1Tag::OctetString)
            .EndConstructed();
        return Status::Ok;
    });
}

StatusCode LDSSecurityObject::Encode(HostBlob* out)
{
    if (!m_encoder || m_hashAlgorithm == 0) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // The first call closes the list of hashes, the second the object.
        const SecureBuffer encoding = m_encoder->EndConstructed().EndConstructed().TakeContents();
        // Closed now, so it cannot be added to any more.
        Forget();
        return HandOut(encoding, *out);
    });
}

StatusCode LDSSecurityObject::Decode(const HostBlob* in)
{
    if (!HasBytes(in)) return Status::WrongParameter;
    Forget();
    return Guarded(Status::WrongFormat, [&] {
        BERDecoder object = BERDecoder(BytesOf(in)).BeginConstructed(ASN1Tag::Sequence);
        uint32_t version = 0;
        object.DecodeUInt32(version);
        if (version != LDSSecurityObjectVersion) return Status::WrongFormat;
        // Kept only once the version has matched; the reader then stands at the hash algorithm.
        m_reader.emplace(std::move(object));
        return Status::Ok;
    });
}

StatusCode LDSSecurityObject::GetHashAlgorithm(uint32_t* hashAlgorithm)
{
    if (!m_reader) return Status::WrongState;
    if (!hashAlgorithm) return Status::WrongParameter;
    AlgorithmIdentifier algorithm;
    const StatusCode status = Guarded(Status::WrongFormat, [&] {
        m_reader->Decode(algorithm);
        // Steps into the list of hashes, so this method works once per Decode. The inner decoder
        // exists before emplace destroys the one it was taken from.
        m_reader.emplace(m_reader->BeginConstructed(ASN1Tag::Sequence));
        return Status::Ok;
    });
    if (status != Status::Ok) {
        m_reader.reset();
        return status;
    }
    // Whatever the parameters: RFC 5754, 2 lets them be absent or NULL.
    const std::optional<int32_t> id =
        Guarded(std::optional<int32_t>(), [&] { return HashAlgorithmIdByName(OIDToString(algorithm.oid)); });
    // The reader already stands in the list and stays there, so the hashes can still be read when
    // the algorithm is not known.
    if (!id) return Status::WrongFormat;
    *hashAlgorithm = static_cast<uint32_t>(*id);
    return Status::Ok;
}

StatusCode LDSSecurityObject::GetNextDataGroupHash(uint32_t* number, HostBlob* hash)
{
    if (!m_reader) return Status::WrongState;
    // Either output may be null, but not both, as the call would then use up an entry for nothing.
    if (!number && !hash) return Status::WrongParameter;
    // Read as a big integer so that sign and size can be checked before it is cut to 32 bits:
    // 4294967296 needs 33 bits and is refused.
    BigInteger dataGroup;
    SecureBuffer digest;
    const StatusCode status = Guarded(Status::WrongFormat, [&] {
        if (!m_reader->HasMoreItems()) return Status::EndOfList;
        m_reader->BeginConstructed(ASN1Tag::Sequence)
            .DecodeInteger(dataGroup)
            .DecodeString(digest, ASN1Tag::OctetString)
            .ExpectEnd();
        // A negative number (X.690, 8.3.3) names no data group, whatever its magnitude.
        return dataGroup.IsNegative() || dataGroup.Bits() > 32 ? Status::WrongFormat : Status::Ok;
    });
    // EndOfList drops the reader as well, so one more call gives WrongState until the next Decode.
    if (status != Status::Ok) {
        m_reader.reset();
        return status;
    }
    if (hash) {
        // The reader is already past this entry, so after a failure here the next call gives the
        // following one. The number is not written then.
        if (const StatusCode handedOut = HandOut(digest, *hash); handedOut != Status::Ok) return handedOut;
    }
    if (number) *number = dataGroup.WordAt(0);
    return Status::Ok;
}
