#pragma once

#include "Certificates/X509/ASN1AlternativeName.h"
#include "Certificates/X509/CertificateExtension.h"
#include "Certificates/X509/X509Keys.h"
#include "Certificates/X509/X509Time.h"
#include "Common/BigInteger/BigInteger.h"
#include "Cryptography/PublicKey/KeyUsageBits.h"

namespace ZARNBase {

/// An extension of that kind, ready for DecodeInner; null for a kind that the library does not know.
/// \param ofCRL  Whether it is in a CRL or a CRL entry, where more kinds are known.
std::unique_ptr<CertificateExtension> MakeExtension(const OID& oid, bool ofCRL = false);

/// The extensions that the library knows (RFC 5280, 4.2 and 5.2).
namespace X509Extension {

struct Naming {
    std::string_view shortName;
    std::string_view oidName;
};

/// Implements what follows from a class and its constant `Names`.
template <class Derived, class Base = CertificateExtension>
class Kind : public Base {
public:
    using Base::Base;

    std::unique_ptr<CertificateExtension> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    std::string_view ShortName() const override { return Derived::Names.shortName; }
    std::string_view OIDName() const override { return Derived::Names.oidName; }
};

class KeyUsage final : public Kind<KeyUsage> {
public:
    static constexpr Naming Names{"KeyUsage", "X509.KeyUsage"};

    explicit KeyUsage(KeyUsageBits bits = KeyUsageBit::NoConstraints) : m_bits(static_cast<uint16_t>(bits)) {}

    void ContentsTo(DataHolder& subject, DataHolder& issuer) const override;
    bool ShouldEncode() const override { return m_bits != 0; }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

private:
    uint16_t m_bits;
};

class BasicConstraints final : public Kind<BasicConstraints> {
public:
    static constexpr Naming Names{"BasicConstraints", "X509.BasicConstraints"};
    static constexpr uint32_t NoPathLimit = 0xFFFFFFF0;

    explicit BasicConstraints(bool isCA = false, uint32_t pathLimit = 0) : m_isCA(isCA), m_pathLimit(pathLimit) {}

    void ContentsTo(DataHolder& subject, DataHolder& issuer) const override;
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

private:
    bool m_isCA;
    uint32_t m_pathLimit;
};

class SubjectKeyID final : public Kind<SubjectKeyID> {
public:
    static constexpr Naming Names{"SubjectKeyID", "X509.SubjectKeyIdentifier"};

    SubjectKeyID() = default;
    /// The identifier is the SHA-1 hash of the whole DER.
    explicit SubjectKeyID(ByteSpan subjectPublicKeyInfo);

    void ContentsTo(DataHolder& subject, DataHolder& issuer) const override;
    bool ShouldEncode() const override { return !m_identifier.empty(); }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

private:
    SecureBuffer m_identifier;
};

/// The keyIdentifier alone; the issuer's name and serial number are not read.
class AuthorityKeyID final : public Kind<AuthorityKeyID> {
public:
    static constexpr Naming Names{"AuthorityKeyID", "X509.AuthorityKeyIdentifier"};

    explicit AuthorityKeyID(ByteSpan identifier = {}) : m_identifier(identifier) {}

    void ContentsTo(DataHolder& subject, DataHolder& issuer) const override;
    bool ShouldEncode() const override { return !m_identifier.empty(); }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

private:
    SecureBuffer m_identifier;
};

class ExtendedKeyUsage final : public Kind<ExtendedKeyUsage> {
public:
    static constexpr Naming Names{"ExtendedKeyUsage", "X509.ExtendedKeyUsage"};

    explicit ExtendedKeyUsage(std::vector<ZARNBase::OID> purposes = {}) : m_purposes(std::move(purposes)) {}

    void ContentsTo(DataHolder& subject, DataHolder& issuer) const override;
    bool ShouldEncode() const override { return !m_purposes.empty(); }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

private:
    std::vector<ZARNBase::OID> m_purposes;
};

/// Policies must be well formed, and are then dropped.
class CertificatePolicies final : public Kind<CertificatePolicies> {
public:
    static constexpr Naming Names{"PolicyInfo", "X509.CertificatePolicies"};

    void ContentsTo(DataHolder& /*subject*/, DataHolder& /*issuer*/) const override {}
    bool ShouldEncode() const override { return false; }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;
};

/// Of any size: RFC 5280, 5.2.3, allows up to 20 octets.
class CRLNumber final : public Kind<CRLNumber> {
public:
    static constexpr Naming Names{"Number", "X509.CRLNumber"};

    CRLNumber() = default;
    explicit CRLNumber(uint32_t number) : m_number(number), m_isSet(true) {}

    /// \throws InvalidState unless the number was given to the constructor.
    std::unique_ptr<CertificateExtension> Clone() const override;
    void ContentsTo(DataHolder& subject, DataHolder& issuer) const override;
    bool ShouldEncode() const override { return m_isSet; }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

private:
    BigInteger m_number;
    bool m_isSet = false;
};

class CRLReasonCode final : public Kind<CRLReasonCode> {
public:
    static constexpr Naming Names{"CRLReason", "X509.ReasonCode"};

    explicit CRLReasonCode(uint32_t reason = 0) : m_reason(reason) {}

    void ContentsTo(DataHolder& subject, DataHolder& issuer) const override;
    bool ShouldEncode() const override { return m_reason != 0; }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

private:
    uint32_t m_reason;
};

/// An extension of which only the presence counts: its value is kept as it was read, and not looked into.
template <class Derived>
class Mark : public Kind<Derived> {
public:
    /// Adds the key with an empty value to the holder of the issuer.
    void ContentsTo(DataHolder& /*subject*/, DataHolder& issuer) const override { issuer.Add(Derived::Key, ""); }
    SecureBuffer EncodeInner() const override { return m_value; }
    void DecodeInner(ByteSpan value) override { m_value = SecureBuffer(value); }

private:
    SecureBuffer m_value;
};

// What makes a CRL speak for less than every certificate of its issuer, or for those of another CA (RFC 5280, 5.2.4,
// 5.2.5 and 5.3.3). They are known in CRLs alone.

class DeltaCRLIndicator final : public Mark<DeltaCRLIndicator> {
public:
    static constexpr Naming Names{"DeltaCRLIndicator", "X509.DeltaCRLIndicator"};
    static constexpr std::string_view Key = X509Key::DeltaCRLIndicator;
};

class IssuingDistributionPoint final : public Mark<IssuingDistributionPoint> {
public:
    static constexpr Naming Names{"IssuingDistributionPoint", "X509.IssuingDistributionPoint"};
    static constexpr std::string_view Key = X509Key::IssuingDistributionPoint;
};

/// Of a CRL entry.
class CertificateIssuer final : public Mark<CertificateIssuer> {
public:
    static constexpr Naming Names{"CertificateIssuer", "X509.CertificateIssuer"};
    static constexpr std::string_view Key = X509Key::CertificateIssuer;
};

/// Written with explicit tags, which existing readers rely on; read also with the implicit ones of RFC 3280, 4.2.1.4.
class PrivateKeyUsagePeriod final : public Kind<PrivateKeyUsagePeriod> {
public:
    static constexpr Naming Names{"PrivateKeyUsagePeriod", "X509.PrivateKeyUsagePeriod"};

    PrivateKeyUsagePeriod() = default;
    /// Either time may be not set.
    PrivateKeyUsagePeriod(const X509Time& notBefore, const X509Time& notAfter);

    void ContentsTo(DataHolder& subject, DataHolder& issuer) const override;
    bool ShouldEncode() const override { return m_notBefore.IsSet() || m_notAfter.IsSet(); }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

private:
    X509Time m_notBefore;
    X509Time m_notAfter;
};

class AlternativeName : public CertificateExtension {
public:
    AlternativeName() = default;
    explicit AlternativeName(ASN1AlternativeName name) : m_name(std::move(name)) {}

    bool ShouldEncode() const override { return m_name.HasItems(); }
    SecureBuffer EncodeInner() const override;
    void DecodeInner(ByteSpan value) override;

protected:
    TextMultimap Contents() const { return m_name.Contents(); }

private:
    ASN1AlternativeName m_name;
};

class SubjectAlternativeName final : public Kind<SubjectAlternativeName, AlternativeName> {
public:
    static constexpr Naming Names{"SubjectAlternativeName", "X509.SubjectAlternativeName"};

    using Kind::Kind;

    void ContentsTo(DataHolder& subject, DataHolder& /*issuer*/) const override { subject.Add(Contents()); }
};

class IssuerAlternativeName final : public Kind<IssuerAlternativeName, AlternativeName> {
public:
    static constexpr Naming Names{"IssuerAlternativeName", "X509.IssuerAlternativeName"};

    using Kind::Kind;

    void ContentsTo(DataHolder& /*subject*/, DataHolder& issuer) const override { issuer.Add(Contents()); }
};

} // namespace X509Extension
} // namespace ZARNBase
