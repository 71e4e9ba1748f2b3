/*
 * Resolves a PACE protocol OID to its algorithms by way of a fixed table, and derives keys to fit.
 * The accessors all go through Row(), which searches the table anew, so m_row cannot lag behind a
 * changed OID. SetOID does not consult the table: an unknown OID is kept and first fails when
 * something is asked of it.
 */
#include "Provider/Protocols/PACEParameters.h"

#include "Common/ASN1/OID.h"
#include "Common/Runtime/Exceptions.h"
#include "Provider/Protocols/EACKeyDerivation.h"

#include <array>

namespace {

// The views point at string literals, which live as long as the program; LookupPACEParameters
// copies them into strings for the caller.
struct PACESuite {
    std::string_view oid;
    std::string_view keyAgreement;
    PACEMapping mapping;
    std::string_view cipher;
    std::string_view mac;
};

// BSI TR-03110-3, A.1.1.1 and ICAO Doc 9303-11, 9.2.3: id-PACE-{DH,ECDH}-{GM,IM}-{3DES,AES-128,AES-192,AES-256}.
constexpr std::array<PACESuite, 16> Suites = {{
    {"0.4.0.127.0.7.2.2.4.1.1", "DH(SHA-1)", PACEMapping::Generic, "TDEA/CBC", "X919-MAC(DES)"},
    {"0.4.0.127.0.7.2.2.4.1.2", "DH(SHA-1)", PACEMapping::Generic, "AES-128/CBC", "CMAC(AES-128)"},
    {"0.4.0.127.0.7.2.2.4.1.3", "DH(SHA-256)", PACEMapping::Generic, "AES-192/CBC", "CMAC(AES-192)"},
    {"0.4.0.127.0.7.2.2.4.1.4", "DH(SHA-256)", PACEMapping::Generic, "AES-256/CBC", "CMAC(AES-256)"},
    {"0.4.0.127.0.7.2.2.4.2.1", "ECDH(SHA-1)", PACEMapping::Generic, "TDEA/CBC", "X919-MAC(DES)"},
    {"0.4.0.127.0.7.2.2.4.2.2", "ECDH(SHA-1)", PACEMapping::Generic, "AES-128/CBC", "CMAC(AES-128)"},
    {"0.4.0.127.0.7.2.2.4.2.3", "ECDH(SHA-256)", PACEMapping::Generic, "AES-192/CBC", "CMAC(AES-192)"},
    {"0.4.0.127.0.7.2.2.4.2.4", "ECDH(SHA-256)", PACEMapping::Generic, "AES-256/CBC", "CMAC(AES-256)"},
    {"0.4.0.127.0.7.2.2.4.3.1", "DH(SHA-1)", PACEMapping::Integrated, "TDEA/CBC", "X919-MAC(DES)"},
    {"0.4.0.127.0.7.2.2.4.3.2", "DH(SHA-1)", PACEMapping::Integrated, "AES-128/CBC", "CMAC(AES-128)"},
    {"0.4.0.127.0.7.2.2.4.3.3", "DH(SHA-256)", PACEMapping::Integrated, "AES-192/CBC", "CMAC(AES-192)"},
    {"0.4.0.127.0.7.2.2.4.3.4", "DH(SHA-256)", PACEMapping::Integrated, "AES-256/CBC", "CMAC(AES-256)"},
    {"0.4.0.127.0.7.2.2.4.4.1", "ECDH(SHA-1)", PACEMapping::Integrated, "TDEA/CBC", "X919-MAC(DES)"},
    {"0.4.0.127.0.7.2.2.4.4.2", "ECDH(SHA-1)", PACEMapping::Integrated, "AES-128/CBC", "CMAC(AES-128)"},
    {"0.4.0.127.0.7.2.2.4.4.3", "ECDH(SHA-256)", PACEMapping::Integrated, "AES-192/CBC", "CMAC(AES-192)"},
    {"0.4.0.127.0.7.2.2.4.4.4", "ECDH(SHA-256)", PACEMapping::Integrated, "AES-256/CBC", "CMAC(AES-256)"},
}};

} // namespace

StatusCode LookupPACEParameters(std::string_view oid, PACEParameterRow& row)
{
    for (const PACESuite& suite : Suites) {
        // The whole text must match, so a prefix of a listed OID finds nothing.
        if (suite.oid != oid) continue;
        row = {std::string(suite.keyAgreement), suite.mapping, std::string(suite.cipher), std::string(suite.mac)};
        return Status::Ok;
    }
    return Status::NotFound;
}

void RaisePACEWrongOID()
{
    throw ZARNBase::InvalidState("PACE - wrong OID");
}

void PACEParameters::SetOID(std::string_view oid)
{
    // A text that is too long is not cut: 256 characters are kept, 257 leave the OID empty, and
    // the next lookup then throws.
    if (oid.empty() || oid.size() > MaxOIDLength) {
        m_oid.clear();
        return;
    }
    m_oid = oid;
}

ZARNBase::OID PACEParameters::OIDObject() const
{
    return ZARNBase::OID(m_oid);
}

const PACEParameterRow& PACEParameters::Row()
{
    // This overwrites m_row, which is why the accessors are not const. The reference returned
    // shows the new row after the next call.
    if (m_oid.empty() || LookupPACEParameters(m_oid, m_row) != Status::Ok) RaisePACEWrongOID();
    return m_row;
}

ZARNBase::SCANName PACEParameters::KeyAgreementSpec()
{
    // "ECDH(SHA-256)" splits into the family "ECDH" and the argument "SHA-256", which
    // KeyAgreementFamily and HashName pick out.
    return ZARNBase::SCANName(Row().keyAgreement);
}

PACEMapping PACEParameters::Mapping()
{
    return Row().mapping;
}

ZARNBase::SCANName PACEParameters::CipherSpec()
{
    return ZARNBase::SCANName(Row().cipher);
}

ZARNBase::SCANName PACEParameters::MACSpec()
{
    return ZARNBase::SCANName(Row().mac);
}

size_t PACEParameters::KeyLength()
{
    // The length follows the cipher, not the hash: 16 for TDEA and AES-128, 24 for AES-192, 32 for
    // AES-256.
    return EACKeyLength(CipherName());
}

ZARNBase::SecureBuffer PACEParameters::DeriveKey(ZARNBase::ByteSpan secret, uint32_t counter)
{
    // In the table, SHA-1 with its 20 bytes stands beside 16-byte keys only, and rows with 24-byte
    // or 32-byte keys name SHA-256. The OID ending in 4.2.3 thus gives 24 bytes by way of SHA-256.
    return DeriveEACKey(HashName(), KeyLength(), secret, counter);
}
