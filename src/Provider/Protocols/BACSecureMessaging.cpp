/*
 * Supplies what is particular to BAC, namely the keys, the counter and the algorithms, to the
 * shared secure messaging base. Advance succeeds only after both SetKeys and
 * SetSendSequenceCounter, in either order.
 */
#include "Provider/Protocols/BACSecureMessaging.h"

#include <algorithm>

namespace {

constexpr size_t BACKeyLength = 16;
constexpr SMSuite BACSuite{"TDEA/CBC/OneAndZeros", "TDEA", "X919-MAC(DES)", 8, false};

} // namespace

StatusCode BACSecureMessaging::SetKeys(const HostBlob* ksEnc, const HostBlob* ksMac)
{
    if (!HasBytes(ksEnc) || !HasBytes(ksMac)) return Status::WrongParameter;
    if (ksEnc->length != BACKeyLength || ksMac->length != BACKeyLength) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // Both copies are made before either swap, so a failure never leaves a new key beside an
        // old one.
        ZARNBase::SecureBuffer enc(BytesOf(ksEnc));
        ZARNBase::SecureBuffer mac(BytesOf(ksMac));
        m_ksEnc.Swap(enc);
        m_ksMac.Swap(mac);
        return Status::Ok;
    });
}

StatusCode BACSecureMessaging::GetSendSequenceCounter(uint8_t* out)
{
    if (!out) return Status::WrongParameter;
    if (!m_counterSet) return Status::WrongState;
    std::ranges::copy(m_counter, out);
    return Status::Ok;
}

StatusCode BACSecureMessaging::SetSendSequenceCounter(const uint8_t* in)
{
    if (!in) return Status::WrongParameter;
    std::copy_n(in, m_counter.size(), m_counter.begin());
    m_counterSet = true;
    return Status::Ok;
}

StatusCode BACSecureMessaging::Advance()
{
    // The two statuses tell the host which is missing, the keys or the counter.
    if (m_ksEnc.empty()) return Status::WrongState;
    if (!m_counterSet) return Status::NotInitialized;
    // Big-endian with carry: a last byte of FF becomes 00 and raises the one before. Eight bytes
    // of FF wrap to zero without an error.
    ZARNBase::StoreBigEndian(ZARNBase::LoadBigEndian<uint64_t>(m_counter.data()) + 1, m_counter.data());
    return Status::Ok;
}

const SMSuite& BACSecureMessaging::Suite() const
{
    return BACSuite;
}
