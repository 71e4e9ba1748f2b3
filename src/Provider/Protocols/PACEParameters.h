#pragma once

#include "Common/Algorithms/SCANName.h"
#include "Common/Runtime/SecureBuffer.h"

#include <ZARN/Status.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ZARNBase {
class OID;
}

/// How a PACE nonce becomes the generator of the key agreement (ICAO Doc 9303-11, 4.4.3.3).
enum class PACEMapping : uint32_t { Generic = 0, Integrated = 1 };

/// The choices that one PACE protocol OID stands for, as algorithm names.
struct PACEParameterRow {
    std::string keyAgreement; ///< "DH(SHA-1)": the family, and the hash of the key derivation.
    PACEMapping mapping = PACEMapping::Generic;
    std::string cipher; ///< "AES-128/CBC": the cipher of the nonce, of the integrated mapping and of the key length.
    std::string mac;    ///< "CMAC(AES-128)": the MAC of the authentication tokens.
};

/// The row whose OID text is exactly `oid`: Status::Ok, or Status::NotFound with `row` untouched.
StatusCode LookupPACEParameters(std::string_view oid, PACEParameterRow& row);

/// \throws ZARNBase::InvalidState "PACE - wrong OID"
[[noreturn]] void RaisePACEWrongOID();

/// A PACE protocol OID with what it stands for. Every accessor looks the OID up again and throws
/// ZARNBase::InvalidState "PACE - wrong OID" if the table has no such row.
class PACEParameters {
public:
    static constexpr size_t MaxOIDLength = 256;

    PACEParameters() = default;
    explicit PACEParameters(std::string_view oid) { SetOID(oid); }
    virtual ~PACEParameters() = default;
    PACEParameters(const PACEParameters&) = default;
    PACEParameters& operator=(const PACEParameters&) = default;

    /// A text of 1 to MaxOIDLength characters is kept; any other leaves the OID empty.
    void SetOID(std::string_view oid);
    const std::string& OIDText() const { return m_oid; }
    /// \throws ZARNBase::InvalidOID if the text is no dotted OID
    ZARNBase::OID OIDObject() const;

    ZARNBase::SCANName KeyAgreementSpec();
    PACEMapping Mapping();
    ZARNBase::SCANName CipherSpec();
    ZARNBase::SCANName MACSpec();

    /// "DH" or "ECDH".
    std::string KeyAgreementFamily() { return KeyAgreementSpec().AlgorithmName(); }
    /// The hash of the key derivation: "SHA-1" or "SHA-256".
    std::string HashName() { return KeyAgreementSpec().Arg(0); }
    /// The block cipher: "TDEA", "AES-128", "AES-192" or "AES-256".
    std::string CipherName() { return CipherSpec().AlgorithmName(); }
    /// The shortest key the row's cipher takes, which is the length of every key PACE derives: 16, 24 or 32.
    size_t KeyLength();

    /// The key of ICAO Doc 9303-11, 9.7.1 for one of the counters of EACKeyDerivation.h.
    /// \throws ZARNBase::AlgorithmNotFound if the hash or cipher cannot be made
    ZARNBase::SecureBuffer DeriveKey(ZARNBase::ByteSpan secret, uint32_t counter);

private:
    const PACEParameterRow& Row();

    std::string m_oid;
    PACEParameterRow m_row;
};
