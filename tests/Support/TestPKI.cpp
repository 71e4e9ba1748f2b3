/*
 * Builds X.509 certificates, CRLs and card-verifiable certificates from plain specs, signs them
 * through OpenSSL and returns them as encoded bytes. MakeCertificate and MakeCRL turn a spec into
 * an OpenSSL object, add its extensions, sign it last and encode it; the authority helpers above
 * them fill in names, keys and key identifiers before delegating. The card-verifiable half
 * assembles its TLV items by hand and asks OpenSSL just for curve data and signatures. The
 * verifying functions check a signature and nothing else, so names, dates and extensions have no
 * influence on their answer.
 */
#include "Support/TestPKI.h"

#include "Support/DerBuilder.h"

#include <openssl/core_names.h>
#include <openssl/x509v3.h>

namespace TestPKI {

namespace {

/// Frees an OpenSSL object of a type that OpenSSL::Free does not know.
template <auto FreeFunction>
struct FreeWith {
    template <class T>
    void operator()(T* object) const
    {
        FreeFunction(object);
    }
};

// Checks for null before taking ownership, so a failed OpenSSL allocation or conversion is caught
// where it happens. The free function is named by the caller and the object's type is deduced.
template <auto FreeFunction, class T>
std::unique_ptr<T, FreeWith<FreeFunction>> Owned(T* object)
{
    OpenSSL::Check(object != nullptr);
    return std::unique_ptr<T, FreeWith<FreeFunction>>(object);
}

using Integer = std::unique_ptr<ASN1_INTEGER, FreeWith<ASN1_INTEGER_free>>;
using OctetString = std::unique_ptr<ASN1_OCTET_STRING, FreeWith<ASN1_OCTET_STRING_free>>;

// Goes through a BIGNUM, so the value may be longer than a long can hold. Leading zero octets do
// not survive: 00 42 is written as the integer 0x42.
Integer IntegerOf(ByteView bigEndian)
{
    const OpenSSL::Ptr<BIGNUM> number = OpenSSL::Number(bigEndian);
    return Owned<ASN1_INTEGER_free>(BN_to_ASN1_INTEGER(number.get(), nullptr));
}

Integer IntegerOf(long value)
{
    Integer integer = Owned<ASN1_INTEGER_free>(ASN1_INTEGER_new());
    OpenSSL::Check(ASN1_INTEGER_set(integer.get(), value));
    return integer;
}

OctetString OctetsOf(ByteView bytes)
{
    OctetString octets = Owned<ASN1_OCTET_STRING_free>(ASN1_OCTET_STRING_new());
    OpenSSL::Check(ASN1_OCTET_STRING_set(octets.get(), bytes.data(), static_cast<int>(bytes.size())));
    return octets;
}

// Splits the time into whole days and a remainder below one day, which fits a long of 32 bits.
// Epoch, 1577836800, becomes 18262 days and 0 seconds. ASN1_TIME_adj then chooses the type by the
// year: UTCTime through 2049, GeneralizedTime from 2050.
auto TimeOf(Seconds seconds)
{
    // In days from 1970, as a time_t of 32 bits, which 32-bit Windows has, ends in 2038.
    const auto days = static_cast<int>(seconds / Day);
    return Owned<ASN1_TIME_free>(ASN1_TIME_adj(nullptr, 0, days, static_cast<long>(seconds - Seconds{days} * Day)));
}

OpenSSL::Ptr<X509_NAME> NameOf(const Name& attributes)
{
    auto name = OpenSSL::Own(X509_NAME_new());
    for (const Attribute& attribute : attributes) {
        const auto* value = reinterpret_cast<const unsigned char*>(attribute.value.data());
        // The -1 appends the entry and the 0 gives it a relative distinguished name of its own, so
        // the order of the attributes is the order in the encoded name. Two names with the same
        // attributes in another order therefore encode differently.
        OpenSSL::Check(X509_NAME_add_entry_by_txt(name.get(), attribute.field.c_str(), attribute.type, value,
                                                  static_cast<int>(attribute.value.size()), -1, 0));
    }
    return name;
}

// Wraps the name as a single directoryName. The set0 call and the push both take ownership, which
// is why the pointers are released into them; keeping them owned here would free them twice.
auto GeneralNamesOf(const Name& name)
{
    auto names = Owned<GENERAL_NAMES_free>(GENERAL_NAMES_new());
    auto general = Owned<GENERAL_NAME_free>(GENERAL_NAME_new());
    GENERAL_NAME_set0_value(general.get(), GEN_DIRNAME, NameOf(name).release());
    OpenSSL::Check(sk_GENERAL_NAME_push(names.get(), general.release()));
    return names;
}

auto DistributionPointOf(const CRLScope& scope)
{
    auto point = Owned<ISSUING_DIST_POINT_free>(ISSUING_DIST_POINT_new());
    // An empty URI leaves distpoint null, and the optional field is then absent from the encoding.
    if (!scope.distributionPoint.empty()) {
        auto uri = Owned<ASN1_IA5STRING_free>(ASN1_IA5STRING_new());
        OpenSSL::Check(ASN1_STRING_set(uri.get(), scope.distributionPoint.data(),
                                       static_cast<int>(scope.distributionPoint.size())));
        auto general = Owned<GENERAL_NAME_free>(GENERAL_NAME_new());
        GENERAL_NAME_set0_value(general.get(), GEN_URI, uri.release());
        point->distpoint = Owned<DIST_POINT_NAME_free>(DIST_POINT_NAME_new()).release();
        // Type 0 selects the fullname member of the union, so it has to agree with the member
        // filled in next; encoding and freeing both go by it.
        point->distpoint->type = 0;
        point->distpoint->name.fullname = Owned<GENERAL_NAMES_free>(GENERAL_NAMES_new()).release();
        OpenSSL::Check(sk_GENERAL_NAME_push(point->distpoint->name.fullname, general.release()));
    }
    // 0xFF is the DER form of TRUE. A zero equals the field's default of FALSE, so it is left out
    // of the encoding.
    point->onlyuser = scope.onlyUserCertificates ? 0xFF : 0;
    point->onlyCA = scope.onlyCACertificates ? 0xFF : 0;
    point->indirectCRL = scope.indirect ? 0xFF : 0;
    point->onlyattr = scope.onlyAttributeCertificates ? 0xFF : 0;
    if (scope.onlySomeReasons) {
        point->onlysomereasons = Owned<ASN1_BIT_STRING_free>(ASN1_BIT_STRING_new()).release();
        // Bit i of the mask becomes named bit i of the BIT STRING, which counts from the most
        // significant end: a mask of 0x06 sets bits 1 and 2, so the first octet is 0x60. A mask of
        // 0 still writes the field, with no bit set.
        for (int bit = 0; bit < 9; ++bit) {
            if (*scope.onlySomeReasons & (1u << bit)) {
                OpenSSL::Check(ASN1_BIT_STRING_set_bit(point->onlysomereasons, bit, 1));
            }
        }
    }
    return point;
}

// Fills in the key identifier alone; the issuer name and serial number that the extension can also
// carry stay absent.
auto AuthorityKeyIDOf(ByteView keyID)
{
    auto extension = Owned<AUTHORITY_KEYID_free>(AUTHORITY_KEYID_new());
    extension->keyid = OctetsOf(keyID).release();
    return extension;
}

/// A critical extension of the OID whose value is a NULL.
auto CriticalNullExtension(const std::string& oid)
{
    // The 1 accepts dotted numbers only, so a short name such as "CN" is not looked up.
    const auto object = Owned<ASN1_OBJECT_free>(OBJ_txt2obj(oid.c_str(), 1));
    OpenSSL::Check(object != nullptr);
    const uint8_t null[] = {0x05, 0x00};
    auto value = Owned<ASN1_OCTET_STRING_free>(ASN1_OCTET_STRING_new());
    OpenSSL::Check(ASN1_OCTET_STRING_set(value.get(), null, sizeof null));
    // The extension takes copies of the object and the value, so both stay owned here and are
    // freed on return. The 1 marks it critical.
    auto extension = Owned<X509_EXTENSION_free>(X509_EXTENSION_create_by_OBJ(nullptr, object.get(), 1, value.get()));
    OpenSSL::Check(extension != nullptr);
    return extension;
}

// Writes just the extensions that the spec asks for; an unset field leaves its extension out
// altogether. X509_add1_ext_i2d encodes the structure it is given and keeps no pointer to it, so
// temporaries may be passed. This must run before the certificate is signed.
void AddExtensions(X509* certificate, const CertificateSpec& spec)
{
    // A path length on its own also brings in the extension, with the CA flag left at its default
    // of FALSE.
    if (spec.isCA || spec.pathLength) {
        auto constraints = Owned<BASIC_CONSTRAINTS_free>(BASIC_CONSTRAINTS_new());
        constraints->ca = spec.isCA ? 0xFF : 0;
        if (spec.pathLength) constraints->pathlen = IntegerOf(*spec.pathLength).release();
        OpenSSL::Check(X509_add1_ext_i2d(certificate, NID_basic_constraints, constraints.get(), 1, X509V3_ADD_DEFAULT));
    }
    if (spec.keyUsage) {
        auto bits = Owned<ASN1_BIT_STRING_free>(ASN1_BIT_STRING_new());
        // Here the mask runs from the high end, unlike the reasons in DistributionPointOf: bit 0
        // (digitalSignature) is 0x8000 and bit 8 is 0x0080. So 0x0600 sets bits 5 and 6,
        // keyCertSign and cRLSign.
        for (int bit = 0; bit < 9; ++bit) {
            if (*spec.keyUsage & (0x8000u >> bit)) OpenSSL::Check(ASN1_BIT_STRING_set_bit(bits.get(), bit, 1));
        }
        OpenSSL::Check(X509_add1_ext_i2d(certificate, NID_key_usage, bits.get(), 1, X509V3_ADD_DEFAULT));
    }
    if (spec.subjectKeyID) {
        OpenSSL::Check(X509_add1_ext_i2d(certificate, NID_subject_key_identifier, OctetsOf(*spec.subjectKeyID).get(), 0,
                                         X509V3_ADD_DEFAULT));
    }
    if (spec.authorityKeyID) {
        OpenSSL::Check(X509_add1_ext_i2d(certificate, NID_authority_key_identifier,
                                         AuthorityKeyIDOf(*spec.authorityKeyID).get(), 0, X509V3_ADD_DEFAULT));
    }
    if (!spec.purposes.empty()) {
        auto purposes = Owned<EXTENDED_KEY_USAGE_free>(EXTENDED_KEY_USAGE_new());
        for (const std::string& purpose : spec.purposes) {
            // The stack takes over each object and frees it with itself, hence the release.
            OpenSSL::Check(sk_ASN1_OBJECT_push(purposes.get(),
                                               Owned<ASN1_OBJECT_free>(OBJ_txt2obj(purpose.c_str(), 1)).release()));
        }
        OpenSSL::Check(X509_add1_ext_i2d(certificate, NID_ext_key_usage, purposes.get(), 0, X509V3_ADD_DEFAULT));
    }
}

} // namespace

OpenSSL::Ptr<EVP_PKEY> NewKey()
{
    return OpenSSL::Own(EVP_EC_gen("P-256"));
}

// With neither issuer nor signer set, the result is self-signed. The two fall back independently,
// so a certificate can name one issuer and be signed by the key of another. The subject's key has
// no fallback and must be set.
ByteVector MakeCertificate(const CertificateSpec& spec)
{
    auto certificate = OpenSSL::Own(X509_new());
    OpenSSL::Check(X509_set_version(certificate.get(), X509_VERSION_3));
    OpenSSL::Check(X509_set_serialNumber(certificate.get(), IntegerOf(spec.serial).get()));
    OpenSSL::Check(X509_set_subject_name(certificate.get(), NameOf(spec.subject).get()));
    OpenSSL::Check(
        X509_set_issuer_name(certificate.get(), NameOf(spec.issuer.empty() ? spec.subject : spec.issuer).get()));
    OpenSSL::Check(X509_set1_notBefore(certificate.get(), TimeOf(spec.notBefore).get()));
    OpenSSL::Check(X509_set1_notAfter(certificate.get(), TimeOf(spec.notAfter).get()));
    OpenSSL::Check(X509_set_pubkey(certificate.get(), spec.key));
    AddExtensions(certificate.get(), spec);
    // Signing comes after every field and extension is in place, as the signature covers their
    // encoding; a later change would leave it not matching.
    OpenSSL::Check(X509_sign(certificate.get(), spec.signer ? spec.signer : spec.key, EVP_sha256()));
    return OpenSSL::Encode(i2d_X509, certificate.get());
}

// Builds the CRL in the order entries, extensions, signature. The signer has no fallback here,
// unlike in MakeCertificate; CRLOf supplies one.
ByteVector MakeCRL(const CRLSpec& spec)
{
    auto crl = OpenSSL::Own(X509_CRL_new());
    // Entry extensions and CRL extensions exist only in version 2.
    OpenSSL::Check(X509_CRL_set_version(crl.get(), X509_CRL_VERSION_2));
    OpenSSL::Check(X509_CRL_set_issuer_name(crl.get(), NameOf(spec.issuer).get()));
    OpenSSL::Check(X509_CRL_set1_lastUpdate(crl.get(), TimeOf(spec.thisUpdate).get()));
    OpenSSL::Check(X509_CRL_set1_nextUpdate(crl.get(), TimeOf(spec.nextUpdate).get()));
    for (const Revocation& revocation : spec.revoked) {
        auto entry = Owned<X509_REVOKED_free>(X509_REVOKED_new());
        OpenSSL::Check(X509_REVOKED_set_serialNumber(entry.get(), IntegerOf(revocation.serial).get()));
        OpenSSL::Check(X509_REVOKED_set_revocationDate(entry.get(), TimeOf(revocation.time).get()));
        if (revocation.reason) {
            // The reason code is an ENUMERATED in the standard, not an INTEGER, so IntegerOf would
            // give the wrong tag.
            auto reason = Owned<ASN1_ENUMERATED_free>(ASN1_ENUMERATED_new());
            OpenSSL::Check(ASN1_ENUMERATED_set(reason.get(), *revocation.reason));
            OpenSSL::Check(X509_REVOKED_add1_ext_i2d(entry.get(), NID_crl_reason, reason.get(), 0, X509V3_ADD_DEFAULT));
        }
        if (revocation.invalidity) {
            // A GeneralizedTime, as RFC 5280 has it.
            const auto days = static_cast<int>(*revocation.invalidity / Day);
            const auto time = Owned<ASN1_GENERALIZEDTIME_free>(ASN1_GENERALIZEDTIME_adj(
                nullptr, 0, days, static_cast<long>(*revocation.invalidity - Seconds{days} * Day)));
            OpenSSL::Check(
                X509_REVOKED_add1_ext_i2d(entry.get(), NID_invalidity_date, time.get(), 0, X509V3_ADD_DEFAULT));
        }
        // In an indirect CRL an entry without this extension inherits the issuer of the entry
        // before it, so moving entries in spec.revoked can change which CA they belong to.
        if (!revocation.certificateIssuer.empty()) {
            OpenSSL::Check(X509_REVOKED_add1_ext_i2d(entry.get(), NID_certificate_issuer,
                                                     GeneralNamesOf(revocation.certificateIssuer).get(), 1,
                                                     X509V3_ADD_DEFAULT));
        }
        for (const std::string& oid : revocation.criticalExtensions) {
            OpenSSL::Check(X509_REVOKED_add_ext(entry.get(), CriticalNullExtension(oid).get(), -1));
        }
        // The CRL takes ownership of the entry. Entries are appended and not sorted or checked for
        // duplicates, so a serial number listed twice appears twice.
        OpenSSL::Check(X509_CRL_add0_revoked(crl.get(), entry.release()));
    }
    if (spec.authorityKeyID) {
        OpenSSL::Check(X509_CRL_add1_ext_i2d(crl.get(), NID_authority_key_identifier,
                                             AuthorityKeyIDOf(*spec.authorityKeyID).get(), 0, X509V3_ADD_DEFAULT));
    }
    // The long form wins when both numbers are set, as a CRL carries the extension at most once
    // and adding it again would fail.
    if (!spec.longNumber.empty()) {
        OpenSSL::Check(
            X509_CRL_add1_ext_i2d(crl.get(), NID_crl_number, IntegerOf(spec.longNumber).get(), 0, X509V3_ADD_DEFAULT));
    } else if (spec.number) {
        OpenSSL::Check(
            X509_CRL_add1_ext_i2d(crl.get(), NID_crl_number, IntegerOf(*spec.number).get(), 0, X509V3_ADD_DEFAULT));
    }
    if (!spec.issuerAltName.empty()) {
        OpenSSL::Check(X509_CRL_add1_ext_i2d(crl.get(), NID_issuer_alt_name, GeneralNamesOf(spec.issuerAltName).get(),
                                             0, X509V3_ADD_DEFAULT));
    }
    // Critical, so that a reader who does not know delta CRLs rejects this one and does not take
    // it for a complete list.
    if (spec.deltaOf) {
        OpenSSL::Check(
            X509_CRL_add1_ext_i2d(crl.get(), NID_delta_crl, IntegerOf(*spec.deltaOf).get(), 1, X509V3_ADD_DEFAULT));
    }
    if (spec.scope) {
        OpenSSL::Check(X509_CRL_add1_ext_i2d(crl.get(), NID_issuing_distribution_point,
                                             DistributionPointOf(*spec.scope).get(), 1, X509V3_ADD_DEFAULT));
    }
    for (const std::string& oid : spec.criticalExtensions) {
        OpenSSL::Check(X509_CRL_add_ext(crl.get(), CriticalNullExtension(oid).get(), -1));
    }
    if (spec.padding) {
        const auto object = Owned<ASN1_OBJECT_free>(OBJ_txt2obj("1.3.6.1.4.1.55555.2", 1));
        // The zeros become the extension's value directly, so the CRL grows by slightly more than
        // the padding: the OID and the length octets come on top.
        const ByteVector zeros(spec.padding);
        auto value = Owned<ASN1_OCTET_STRING_free>(ASN1_OCTET_STRING_new());
        OpenSSL::Check(ASN1_OCTET_STRING_set(value.get(), zeros.data(), static_cast<int>(zeros.size())));
        const auto extension =
            Owned<X509_EXTENSION_free>(X509_EXTENSION_create_by_OBJ(nullptr, object.get(), 0, value.get()));
        OpenSSL::Check(extension && X509_CRL_add_ext(crl.get(), extension.get(), -1));
    }
    OpenSSL::Check(X509_CRL_sign(crl.get(), spec.signer, EVP_sha256()));
    return OpenSSL::Encode(i2d_X509_CRL, crl.get());
}

// X509_verify gives 1 for a good signature, 0 for a bad one and a negative number for an error;
// comparing with 1 turns both of the others into false. The public key is borrowed from the
// signer's certificate, which must stay alive during the call.
bool VerifiesUnder(ByteView certificate, ByteView issuer)
{
    const auto subject = OpenSSL::Decode(d2i_X509, certificate);
    const auto signer = OpenSSL::Decode(d2i_X509, issuer);
    OpenSSL::Check(subject && signer);
    return X509_verify(subject.get(), X509_get0_pubkey(signer.get())) == 1;
}

// Authorities made with the same tag share a key identifier, so tests that tell CAs apart by it
// need distinct tags.
ByteVector KeyID(uint8_t tag)
{
    return ByteVector(20, tag);
}

Authority Root(const std::string& commonName, uint8_t keyTag, CertificateSpec spec)
{
    return NamedRoot({{"C", "UA"}, {"CN", commonName}}, keyTag, std::move(spec));
}

Authority NamedRoot(Name name, uint8_t keyTag, CertificateSpec spec)
{
    // Renewed reads the name, key and key identifier from the authority, so these are set first
    // and the certificate stays empty until the next line.
    Authority root{std::move(name), NewKey(), KeyID(keyTag), {}};
    root.certificate = Renewed(root, std::move(spec));
    return root;
}

// Overwrites everything that ties the certificate to the root, and leaves the serial number,
// validity and path length to the spec. Issuer and signer are not touched, so if unset they fall
// back in MakeCertificate to the root's own name and key.
ByteVector Renewed(const Authority& root, CertificateSpec spec)
{
    spec.subject = root.name;
    spec.key = root.key.get();
    spec.isCA = true;
    spec.subjectKeyID = root.keyID;
    spec.authorityKeyID = root.keyID;
    // A key usage in the spec is kept, so a root without the right to sign certificates or CRLs
    // can be made.
    if (!spec.keyUsage) spec.keyUsage = 0x0600;
    return MakeCertificate(spec);
}

// The signing key is always the authority's, but a name or key identifier already in the spec
// stays, which allows a certificate whose issuer fields disagree with its signature. The caller
// must set the subject's key.
ByteVector Issue(const Authority& issuer, CertificateSpec spec)
{
    if (spec.issuer.empty()) spec.issuer = issuer.name;
    spec.signer = issuer.key.get();
    if (!spec.authorityKeyID) spec.authorityKeyID = issuer.keyID;
    return MakeCertificate(spec);
}

// Sets up the subject's side as Renewed does, then lets Issue fill in the issuer's side. The new
// CA keeps its own key, so it can in turn be passed as the issuer of further certificates.
Authority SubordinateCA(const Authority& issuer, const std::string& commonName, uint8_t keyTag, CertificateSpec spec)
{
    Authority ca{{{"C", "UA"}, {"CN", commonName}}, NewKey(), KeyID(keyTag), {}};
    spec.subject = ca.name;
    spec.key = ca.key.get();
    spec.isCA = true;
    spec.subjectKeyID = ca.keyID;
    if (!spec.keyUsage) spec.keyUsage = 0x0600;
    ca.certificate = Issue(issuer, spec);
    return ca;
}

ByteVector Signer(const Authority& issuer, ByteVector serial, CertificateSpec spec)
{
    // This key lives only until the return, and the caller gets just the certificate. A test that
    // has to sign with the key needs to call Issue with a key of its own.
    const OpenSSL::Ptr<EVP_PKEY> key = NewKey();
    if (spec.subject.empty()) spec.subject = {{"C", "UA"}, {"CN", "Document Signer"}};
    spec.key = key.get();
    spec.serial = std::move(serial);
    // The spec's default values stand for "not given", so passing exactly Epoch also yields Epoch
    // plus a day. The default end is 1095 days after Epoch, 2022-12-31, as 2020 is a leap year.
    if (spec.notBefore == Epoch) spec.notBefore = Epoch + Day;
    if (spec.notAfter == Epoch + 10 * Year) spec.notAfter = Epoch + 3 * Year;
    // Replaces whatever key usage the spec holds with digitalSignature alone.
    spec.keyUsage = 0x8000;
    return Issue(issuer, spec);
}

// Lookups by name or key identifier find this CA as readily as the real root; the difference lies
// in the key, so signatures made by the real root do not verify under it.
Authority Impostor(const Authority& root)
{
    Authority forged{root.name, NewKey(), root.keyID, {}};
    forged.certificate = MakeCertificate({.subject = forged.name,
                                          .key = forged.key.get(),
                                          .isCA = true,
                                          .keyUsage = 0x0600,
                                          .subjectKeyID = root.keyID,
                                          .authorityKeyID = root.keyID});
    return forged;
}

// No issuer is given, so MakeCertificate writes the new root's name as issuer too. The old root
// shows in the authority key identifier and in the signature.
ByteVector LinkCertificate(const Authority& oldRoot, const Authority& newRoot)
{
    return MakeCertificate({.subject = newRoot.name,
                            .key = newRoot.key.get(),
                            .signer = oldRoot.key.get(),
                            .serial = {0x07},
                            .isCA = true,
                            .keyUsage = 0x0600,
                            .subjectKeyID = newRoot.keyID,
                            .authorityKeyID = oldRoot.keyID});
}

// Issuer, key identifier and revocations come from the arguments and replace those in the spec. A
// signer in the spec is kept, which gives a CRL that names this authority but is signed by another
// key.
ByteVector CRLOf(const Authority& issuer, std::vector<Revocation> revoked, CRLSpec spec)
{
    spec.issuer = issuer.name;
    if (!spec.signer) spec.signer = issuer.key.get();
    spec.authorityKeyID = issuer.keyID;
    spec.revoked = std::move(revoked);
    return MakeCRL(spec);
}

OpenSSL::Ptr<EVP_PKEY> NewCVKey()
{
    return OpenSSL::Own(EVP_EC_gen("brainpoolP256r1"));
}

namespace {

// Octets in a coordinate of the 256-bit curve, and also in its order, so it sizes both points and
// signature halves.
constexpr size_t CVFieldSize = 32;

ByteVector PublicPoint(EVP_PKEY* key)
{
    // Room for an uncompressed point: the leading 04 and two coordinates, 65 octets. The vector is
    // then cut to the length that OpenSSL reports.
    ByteVector point(2 * CVFieldSize + 1);
    size_t length = 0;
    OpenSSL::Check(EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(), &length));
    point.resize(length);
    return point;
}

/// 81 p, 82 a, 83 b, 84 G, 85 n of brainpoolP256r1; 87 h follows the point.
ByteVector DomainObjects()
{
    const auto group = OpenSSL::Own(EC_GROUP_new_by_curve_name(NID_brainpoolP256r1));
    const auto p = OpenSSL::Own(BN_new()), a = OpenSSL::Own(BN_new()), b = OpenSSL::Own(BN_new());
    OpenSSL::Check(EC_GROUP_get_curve(group.get(), p.get(), a.get(), b.get(), nullptr));
    ByteVector generator(2 * CVFieldSize + 1);
    // EC_POINT_point2oct returns the number of octets written, and 0 on failure.
    OpenSSL::Check(static_cast<long>(EC_POINT_point2oct(group.get(), EC_GROUP_get0_generator(group.get()),
                                                        POINT_CONVERSION_UNCOMPRESSED, generator.data(),
                                                        generator.size(), nullptr)));
    return Join({Tlv(0x81, OpenSSL::BytesOf(p.get())), Tlv(0x82, OpenSSL::BytesOf(a.get())),
                 Tlv(0x83, OpenSSL::BytesOf(b.get())), Tlv(0x84, generator),
                 Tlv(0x85, OpenSSL::BytesOf(EC_GROUP_get0_order(group.get())))});
}

/// The value of the item at the front of `bytes`, and what follows it.
std::pair<ByteView, ByteView> SplitItem(ByteView bytes, size_t identifierSize)
{
    // Reads a DER length in short or long form. For 7F 21 82 01 23 with an identifier of 2 octets,
    // 82 announces two length octets, the length is 0x0123 = 291 and the value starts at index 5.
    // The input must hold a whole item, and identifierSize must match its tag. Both views point
    // into the caller's bytes.
    size_t at = identifierSize;
    size_t length = bytes[at++];
    if (length & 0x80) {
        const size_t octets = length & 0x7F;
        length = 0;
        for (size_t i = 0; i < octets; ++i) length = (length << 8) | bytes[at++];
    }
    return {bytes.subspan(at, length), bytes.subspan(at + length)};
}

} // namespace

ByteVector PlainSignature(EVP_PKEY* key, const CVScheme& scheme, ByteView message)
{
    const auto context = OpenSSL::Own(EVP_MD_CTX_new());
    OpenSSL::Check(EVP_DigestSignInit_ex(context.get(), nullptr, scheme.hash, nullptr, nullptr, key, nullptr));
    size_t length = 0;
    // The first call, without a buffer, gives the greatest length a signature may have. The second
    // stores the actual one, which can be shorter as DER drops leading zeros, so the decoding
    // below goes by `length` and not by the buffer's size.
    OpenSSL::Check(EVP_DigestSign(context.get(), nullptr, &length, message.data(), message.size()));
    ByteVector der(length);
    OpenSSL::Check(EVP_DigestSign(context.get(), der.data(), &length, message.data(), message.size()));
    // d2i_ECDSA_SIG advances the pointer it is given, hence a separate one.
    const uint8_t* in = der.data();
    const auto signature = OpenSSL::Own(d2i_ECDSA_SIG(nullptr, &in, static_cast<long>(length)));
    // Both numbers take the full 32 octets, so the result is 64 octets long and a reader can find
    // s by halving it.
    return Join({OpenSSL::BytesOf(ECDSA_SIG_get0_r(signature.get()), CVFieldSize),
                 OpenSSL::BytesOf(ECDSA_SIG_get0_s(signature.get()), CVFieldSize)});
}

ByteVector MakeCVCertificate(const CVCertificateSpec& spec)
{
    // The domain parameters go on both sides of the point, so that the tags ascend from 81 to 87.
    // Without them the key holds the OID and the point alone.
    const ByteVector key =
        Tlv("7F49", Join({ObjectIdentifier(spec.scheme.oid), spec.withDomain ? DomainObjects() : ByteVector{},
                          Tlv(0x86, PublicPoint(spec.key)), spec.withDomain ? FromHex("870101") : ByteVector{}}));
    // The braces make a vector of one octet with this value; parentheses would make that many
    // zeros. The default role and rights give C3.
    const ByteVector chat = {spec.chat};
    const ByteVector body = Tlv(
        "7F4E", Join({FromHex("5F290100"), Tlv("42", ToBytes(spec.authority)), key, Tlv("5F20", ToBytes(spec.holder)),
                      Tlv("7F4C", Join({ObjectIdentifier("0.4.0.127.0.7.3.1.2.1"), Tlv("53", chat)})),
                      Tlv("5F25", spec.effective), Tlv("5F24", spec.expiration)}));
    EVP_PKEY* signer = spec.signer ? spec.signer : spec.key;
    // The signature covers the whole body item, with its 7F4E tag and length. It is made in
    // signerScheme, which may differ from the scheme named for the subject's key.
    return Tlv("7F21", Join({body, Tlv("5F37", PlainSignature(signer, spec.signerScheme, body))}));
}

namespace {

/// Whether OpenSSL finds a plain signature r || s good over the octets under a key and scheme.
bool PlainVerifies(ByteView plain, ByteView message, EVP_PKEY* key, const CVScheme& scheme)
{
    // The halves are r and s, the reverse of PlainSignature. They are encoded as DER again because
    // EVP_DigestVerify expects that form.
    const size_t half = plain.size() / 2;
    const auto signature = OpenSSL::Own(ECDSA_SIG_new());
    OpenSSL::Check(ECDSA_SIG_set0(signature.get(), OpenSSL::Number(plain.first(half)).release(),
                                  OpenSSL::Number(plain.subspan(half)).release()));
    const ByteVector der = OpenSSL::Encode(i2d_ECDSA_SIG, signature.get());
    const auto context = OpenSSL::Own(EVP_MD_CTX_new());
    OpenSSL::Check(EVP_DigestVerifyInit_ex(context.get(), nullptr, scheme.hash, nullptr, nullptr, key, nullptr));
    // An error, such as a malformed signature, counts as false, the same as a mismatch.
    return EVP_DigestVerify(context.get(), der.data(), der.size(), message.data(), message.size()) == 1;
}

} // namespace

bool CVVerifiesUnder(ByteView certificate, EVP_PKEY* key, const CVScheme& scheme)
{
    const ByteView inner = SplitItem(certificate, 2).first;
    // What follows the body is the signature item, and subtracting its size from the contents
    // gives the signed part with its tag and length intact. A 64-octet signature makes an item of
    // 67 octets: two of tag, one of length and the value.
    const ByteView rest = SplitItem(inner, 2).second;
    return PlainVerifies(SplitItem(rest, 2).first, inner.first(inner.size() - rest.size()), key, scheme);
}

ByteVector MakeCVAuthenticatedRequest(ByteView request, const std::string& outerAuthority, EVP_PKEY* signer,
                                      const CVScheme& scheme)
{
    // The request is copied octet for octet, its own signature included, so that one still
    // verifies. The outer signature covers the request and the reference together, without the 67
    // tag around them.
    const ByteVector body = Join({ByteVector(request.begin(), request.end()), Tlv("42", ToBytes(outerAuthority))});
    return Tlv("67", Join({body, Tlv("5F37", PlainSignature(signer, scheme, body))}));
}

bool CVAuthenticationVerifiesUnder(ByteView authenticated, EVP_PKEY* key, const CVScheme& scheme)
{
    // The identifier sizes follow the tags on the way in: one octet for 67, two for 7F21, one for
    // 42 and two for 5F37. The signed part is everything in the contents before 5F37, matching the
    // body in MakeCVAuthenticatedRequest.
    const ByteView contents = SplitItem(authenticated, 1).first;
    const ByteView afterRequest = SplitItem(contents, 2).second;
    const ByteView afterReference = SplitItem(afterRequest, 1).second;
    return PlainVerifies(SplitItem(afterReference, 2).first, contents.first(contents.size() - afterReference.size()),
                         key, scheme);
}

} // namespace TestPKI
