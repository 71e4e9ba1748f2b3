#pragma once

#include "Certificates/X509/X509CRL.h"

#include <optional>

namespace ZARNBase {

/// What a CRL says of one serial number from one moment on.
struct RevokedRecord {
    ByteSpan serial; ///< Lies in the entries of the CRL.
    int64_t time;
    uint32_t reason;

    /// By serial number as CompareSerialNumbers orders them, then by time, then by reason.
    bool operator<(const RevokedRecord& other) const;
};

/// A CRL in an X509Store, with its entries sorted for searching.
class StoredCRL final : public X509CRL {
public:
    StoredCRL(X509CRL crl, std::string_view fileName);

    /// Empty if the CRL has no file.
    const std::string& FileName() const { return m_fileName; }

    /// The key identifiers count only if both are there.
    bool IsIssuedBy(const X509DN& name, ByteSpan keyID) const;
    /// The last record of the serial number that is not after the time. Takes logarithmic time.
    std::optional<RevokedRecord> LatestRecord(ByteSpan serial, int64_t time) const;

private:
    std::string m_fileName;
    SecureBuffer m_keyID;
    std::vector<RevokedRecord> m_records;
};

} // namespace ZARNBase
