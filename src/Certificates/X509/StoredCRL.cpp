/*
 * Adds to a CRL a sorted index of its entries, built once at construction, so that the state of a
 * serial number at a given moment is found by binary search. The ordering and the search depend on
 * each other: LatestRecord relies on serial number coming first and time second.
 */
#include "Certificates/X509/StoredCRL.h"

#include <algorithm>

namespace ZARNBase {

bool RevokedRecord::operator<(const RevokedRecord& other) const
{
    const std::strong_ordering bySerial = CompareSerialNumbers(serial, other.serial);
    if (bySerial != 0) return bySerial < 0;
    if (time != other.time) return time < other.time;
    return reason < other.reason;
}

StoredCRL::StoredCRL(X509CRL crl, std::string_view fileName)
    : X509CRL(std::move(crl)), m_fileName(fileName), m_keyID(AuthorityKeyID())
{
    // The entries are those of the base, which has already taken over the CRL; the serials in the
    // records point into them.
    const std::vector<X509CRLEntry>& entries = RevokedEntries();
    m_records.reserve(entries.size());
    for (const X509CRLEntry& entry : entries) {
        m_records.push_back({entry.SerialNumber(), entry.RevocationTime().ToTime(), entry.Reason()});
    }
    std::sort(m_records.begin(), m_records.end());
}

bool StoredCRL::IsIssuedBy(const X509DN& name, ByteSpan keyID) const
{
    if (keyID.empty() || m_keyID.empty()) return IssuerDN() == name;
    return std::ranges::equal(keyID, m_keyID) && IssuerDN() == name;
}

std::optional<RevokedRecord> StoredCRL::LatestRecord(ByteSpan serial, int64_t time) const
{
    // The records of the serial number are ordered by time; the one after the last that is not after `time` bounds.
    const auto bound = std::upper_bound(m_records.begin(), m_records.end(), RevokedRecord{serial, time, UINT32_MAX});
    // UINT32_MAX puts the bound behind records of the same moment, whatever their reason. With
    // records at 100 and 200, time 150 finds the one at 100; time 50 finds none, or another
    // serial's, which the next check rejects.
    if (bound == m_records.begin()) return std::nullopt;
    const RevokedRecord& latest = *std::prev(bound);
    if (CompareSerialNumbers(latest.serial, serial) != 0) return std::nullopt;
    return latest;
}

} // namespace ZARNBase
