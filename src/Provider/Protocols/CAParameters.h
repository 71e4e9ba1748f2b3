#pragma once

#include "Common/ASN1/OID.h"
#include "Common/Algorithms/SCANName.h"

#include <string>
#include <string_view>

/// A chip-authentication OID and the key agreement, cipher and MAC that it names.
/// Every lookup throws InvalidState "CA - wrong OID" while the OID is empty or none of the table's.
class CAParameters {
public:
    static constexpr size_t MaxTextLength = 256;

    virtual ~CAParameters() = default;

    /// Keeps a text of 1 to 256 characters; any other becomes the empty text.
    void SetOID(std::string_view dotted);
    const std::string& OIDText() const { return m_oid; }
    /// \throws what parsing a dotted OID throws.
    ZARNBase::OID OID() const;

    /// "DH" or "ECDH", with the hash of the key derivation as its argument.
    ZARNBase::SCANName KeyAgreementSpec();
    ZARNBase::SCANName CipherSpec();
    ZARNBase::SCANName MACSpec();

    /// The bytes of a session key: the key length of the row's cipher.
    size_t SessionKeyLength();

private:
    void LookUp();

    std::string m_keyAgreement;
    std::string m_cipher;
    std::string m_mac;
    std::string m_oid;
};
