#pragma once

#include "Certificates/DataHolder.h"
#include "Common/ASN1/OID.h"

#include <memory>

namespace ZARNBase {

/// An extension of a certificate, a CRL, a CRL entry or a request. The kinds are in X509Extension.h.
class CertificateExtension {
public:
    virtual ~CertificateExtension() = default;

    virtual std::unique_ptr<CertificateExtension> Clone() const = 0;
    virtual std::string_view ShortName() const = 0;
    virtual std::string_view OIDName() const = 0;
    ZARNBase::OID OID() const;

    /// Adds what the extension says, under the keys of X509Keys.h, to the holder of the party that it speaks of.
    virtual void ContentsTo(DataHolder& subject, DataHolder& issuer) const = 0;

    /// False if the extension has nothing to say and is left out.
    virtual bool ShouldEncode() const { return true; }
    // The content of the extnValue OCTET STRING.
    virtual SecureBuffer EncodeInner() const = 0;
    virtual void DecodeInner(ByteSpan value) = 0;

protected:
    CertificateExtension() = default;
    CertificateExtension(const CertificateExtension&) = default;
    CertificateExtension& operator=(const CertificateExtension&) = default;
};

/// A list of extensions, each with its critical flag.
class CertificateExtensions final : public ASN1Object {
public:
    /// \param refuseUnhandledCritical  Whether decoding fails at an unknown critical extension, or passes over it.
    /// \param ofCRL  Whether the extensions are a CRL's or a CRL entry's, which have kinds of their own.
    explicit CertificateExtensions(bool refuseUnhandledCritical = true, bool ofCRL = false)
        : m_refuseUnhandledCritical(refuseUnhandledCritical), m_ofCRL(ofCRL)
    {
    }

    /// Appends a copy.
    void Add(const CertificateExtension& extension, bool critical = false);
    void ContentsTo(DataHolder& subject, DataHolder& issuer) const;

    /// Writes the extensions alone: the SEQUENCE around them is the caller's.
    void Encode(DEREncoder& encoder) const override;
    /// Reads the whole SEQUENCE.
    void Decode(BERDecoder& decoder) override;
    /// Whether the last Decode passed over a critical extension of a kind that the library does not know, which no
    /// reader may take as if it were not there (RFC 5280, 4.2 and 5.2).
    bool PassedOverCritical() const { return m_passedOverCritical; }

private:
    struct Entry {
        std::unique_ptr<CertificateExtension> extension;
        bool critical;
    };

    std::vector<Entry> m_entries;
    bool m_refuseUnhandledCritical;
    bool m_ofCRL;
    bool m_passedOverCritical = false;
};

} // namespace ZARNBase
