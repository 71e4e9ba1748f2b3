#include "Documents/X509/CPCRLProperties.h"

#include "Certificates/X509/X509Certificate.h"
#include "Common/ASN1/DEREncoder.h"
#include "Documents/X509/Sequences.h"
#include "Documents/X509/X509Codes.h"
#include "Documents/X509/X509HostTime.h"

using namespace ZARNBase;

namespace {

constexpr uint32_t EncodingVersion = 1;

} // namespace

StatusCode CPCRLProperties::Encode(HostBlob* out)
{
    if (!IsComplete()) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const SecureBuffer encoding = Encoding();
        return encoding.empty() ? Status::TransformationFailed : HandOut(encoding.Span(), *out);
    });
}

StatusCode CPCRLProperties::Decode(const HostBlob* in)
{
    if (!HasBytes(in)) return Status::WrongParameter;
    Clear();
    const SecureBuffer bytes = HostBlobToSecureBuffer(in);
    if (bytes.empty()) return Status::OutOfMemory;
    const StatusCode status = Guarded(Status::WrongFormat, [&] {
        BERDecoder encoding(bytes.Span());
        BERDecoder fields = NextSequence(encoding);
        encoding.ExpectEnd();
        if (NextUnsigned(fields) != EncodingVersion) return Status::WrongFormat;
        const uint32_t number = NextUnsigned(fields);
        X509Time thisUpdate;
        X509Time nextUpdate;
        fields.Decode(thisUpdate).Decode(nextUpdate);
        BERDecoder entries = NextSequence(fields);
        DecodeCRLEntryList(entries, m_entries);
        fields.ExpectEnd();
        m_number = static_cast<int32_t>(number);
        m_thisUpdate = thisUpdate.ToTime();
        m_nextUpdate = nextUpdate.ToTime();
        // What is taken must be written back: 0 stands for a value not set, and a time may be out of the clock's reach.
        if (!IsComplete()) return Status::WrongFormat;
        static_cast<void>(Encoding());
        return Status::Ok;
    });
    if (status != Status::Ok) Clear();
    return status;
}

SecureBuffer CPCRLProperties::Encoding() const
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(EncodingVersion)
        .EncodeUInt32(static_cast<uint32_t>(m_number))
        .Encode(X509Time(m_thisUpdate))
        .Encode(X509Time(m_nextUpdate))
        .BeginConstructed(ASN1Tag::Sequence);
    EncodeCRLEntryList(encoder, m_entries);
    encoder.EndConstructed().EndConstructed();
    return encoder.TakeContents();
}

StatusCode CPCRLProperties::Clear()
{
    m_number = 0;
    m_thisUpdate = 0;
    m_nextUpdate = 0;
    m_entries.clear();
    return Status::Ok;
}

StatusCode CPCRLProperties::SetCRLNumber(int32_t number)
{
    m_number = number;
    return Status::Ok;
}

StatusCode CPCRLProperties::SetUpdateTimes(const HostTime* thisUpdate, const HostTime* nextUpdate)
{
    if (!thisUpdate || !nextUpdate) return Status::WrongParameter;
    const std::optional<X509Time> start = ToX509Time(*thisUpdate);
    const std::optional<X509Time> end = ToX509Time(*nextUpdate);
    if (!start || !end) return Status::WrongParameter;
    return Guarded(Status::WrongParameter, [&] {
        const int64_t startSeconds = start->ToTime();
        m_nextUpdate = end->ToTime();
        m_thisUpdate = startSeconds;
        return Status::Ok;
    });
}

StatusCode CPCRLProperties::AddRevokedCertificate(ICPCertificate* certificate, const HostTime* date, uint32_t reason)
{
    const X509Certificate* revoked = Held<X509Certificate>(certificate);
    if (!revoked || !date || !IsReasonCode(reason)) return Status::WrongParameter;
    const std::optional<X509Time> time = ToX509Time(*date);
    if (!time) return Status::WrongParameter;
    return Guarded(Status::CreationFailed, [&] {
        m_entries.emplace_back(*revoked, *time, reason);
        return Status::Ok;
    });
}
