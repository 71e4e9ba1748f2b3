/*
 * Builds certificates, CRLs and requests with OpenSSL, encodes them, and reads times, key usage,
 * names and single SEQUENCE elements back. The three Make functions for signed objects share one
 * order: fields first, then the extensions, which may be computed from those fields, and the
 * signature last, as it covers all the rest. An Authority carries the key and certificate that
 * MakeCRL signs with and names as issuer. Calls into OpenSSL that can fail mostly go through
 * Check, and what OpenSSL allocates is either put in an owning pointer or freed by hand once it
 * has been copied.
 */
#include "X509Fixtures.h"

#include "Support/DerBuilder.h"

#include <openssl/x509v3.h>

#include <ctime>

using OpenSSL::Check;
using OpenSSL::Own;

namespace Fixture {

namespace {

struct FreeInteger {
    void operator()(ASN1_INTEGER* integer) const { ASN1_INTEGER_free(integer); }
};

using Integer = std::unique_ptr<ASN1_INTEGER, FreeInteger>;

// With null as its second argument BN_to_ASN1_INTEGER allocates the result, which the returned
// pointer then owns.
Integer IntegerOf(ByteView magnitude)
{
    ASN1_INTEGER* integer = BN_to_ASN1_INTEGER(OpenSSL::Number(magnitude).get(), nullptr);
    Check(integer != nullptr);
    return Integer(integer);
}

struct FreeTime {
    void operator()(ASN1_TIME* time) const { ASN1_TIME_free(time); }
};

std::unique_ptr<ASN1_TIME, FreeTime> TimeFor(int64_t seconds)
{
    // In days and seconds from 1970, for a time_t of 32 bits cannot reach 2038.
    constexpr int64_t Day = 86400;
    // The base time is 0 and the whole value goes in as an offset: 1709802300 becomes 19789 days
    // and 32700 seconds, which is 09:05:00 on 2024-03-07. OpenSSL picks UTCTime for years up to
    // 2049 and GeneralizedTime after that.
    ASN1_TIME* time = ASN1_TIME_adj(nullptr, 0, static_cast<int>(seconds / Day), static_cast<long>(seconds % Day));
    Check(time != nullptr);
    return std::unique_ptr<ASN1_TIME, FreeTime>(time);
}

// The private key usage period admits GeneralizedTime alone, even for years that TimeFor gives as
// UTCTime. The result is a raw pointer because the caller stores it in a structure that frees it.
ASN1_GENERALIZEDTIME* GeneralizedTimeFor(int64_t seconds)
{
    ASN1_GENERALIZEDTIME* time = ASN1_TIME_to_generalizedtime(TimeFor(seconds).get(), nullptr);
    Check(time != nullptr);
    return time;
}

OpenSSL::Ptr<EVP_PKEY> OwnKey(EVP_PKEY* key)
{
    return Own(key);
}

} // namespace

OpenSSL::Ptr<EVP_PKEY> NewECKey(const char* curve)
{
    return OwnKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve));
}

OpenSSL::Ptr<EVP_PKEY> NewRSAKey(size_t bits)
{
    // The function is variadic and reads a size_t after "RSA", so the argument has to keep exactly
    // that type; after "EC" it reads a C string instead.
    return OwnKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", bits));
}

OpenSSL::Ptr<X509_NAME> MakeName(const std::vector<NameEntry>& entries)
{
    auto name = Own(X509_NAME_new());
    for (const NameEntry& entry : entries) {
        // Position -1 with set 0 appends each entry as a relative name of its own, so the name
        // keeps the order of the list. The length is passed explicitly, so a value may contain
        // zero bytes.
        Check(X509_NAME_add_entry_by_txt(name.get(), entry.field.c_str(), entry.type,
                                         reinterpret_cast<const uint8_t*>(entry.value.data()),
                                         static_cast<int>(entry.value.size()), -1, 0));
    }
    return name;
}

OpenSSL::Ptr<X509> MakeCertificate(const CertificateSpecification& specification, EVP_PKEY* subjectKey,
                                   EVP_PKEY* issuerKey, X509* issuer)
{
    auto certificate = Own(X509_new());
    X509* const x = certificate.get();
    // The encoded number is one less than the version: 2 is v3, the version that allows
    // extensions.
    Check(X509_set_version(x, 2));
    Check(X509_set_serialNumber(x, IntegerOf(specification.serial).get()));
    Check(X509_set1_notBefore(x, TimeFor(specification.notBefore).get()));
    Check(X509_set1_notAfter(x, TimeFor(specification.notAfter).get()));
    const auto subject = MakeName(specification.subject);
    Check(X509_set_subject_name(x, subject.get()));
    // Without an issuer the subject is written in both places, which makes the certificate
    // self-issued; the caller then passes the subject's own key as issuerKey.
    Check(X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : subject.get()));
    Check(X509_set_pubkey(x, subjectKey));

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context tells OpenSSL where computed values come from. "hash" for the subject key
    // identifier digests the public key already set in x, so this has to follow X509_set_pubkey.
    X509V3_set_ctx(&context, issuer ? issuer : x, x, nullptr, nullptr, 0);
    for (const auto& [nid, value] : specification.extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        Check(extension != nullptr);
        // X509_add_ext stores a duplicate, so the extension is freed here in either case; the
        // result is checked only after that, so a failure does not leak it.
        const int added = X509_add_ext(x, extension, -1);
        X509_EXTENSION_free(extension);
        Check(added);
    }
    if (specification.usageNotBefore || specification.usageNotAfter) {
        // The period owns the times put into it and frees them with itself. Since 0 stands for an
        // absent end, the first second of 1970 cannot be given as one.
        PKEY_USAGE_PERIOD* period = PKEY_USAGE_PERIOD_new();
        if (specification.usageNotBefore) period->notBefore = GeneralizedTimeFor(specification.usageNotBefore);
        if (specification.usageNotAfter) period->notAfter = GeneralizedTimeFor(specification.usageNotAfter);
        const int added = X509_add1_ext_i2d(x, NID_private_key_usage_period, period, 0, X509V3_ADD_DEFAULT);
        PKEY_USAGE_PERIOD_free(period);
        Check(added);
    }
    // Any change to x after this would leave the signature not matching. The key has to be the one
    // that belongs to the issuer's certificate.
    Check(X509_sign(x, issuerKey, EVP_sha256()));
    return certificate;
}

Authority::Authority(const std::string& commonName, OpenSSL::Ptr<EVP_PKEY> authorityKey) : key(std::move(authorityKey))
{
    CertificateSpecification specification;
    specification.subject = {{"CN", commonName}, {"C", "UA"}, {"O", "Test"}};
    specification.serial = {0x01};
    // The subject key identifier is what MakeCRL later copies into the CRL's authority key
    // identifier; without it "keyid:always" would fail there.
    specification.extensions = {{NID_basic_constraints, "critical,CA:TRUE"},
                                {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                {NID_subject_key_identifier, "hash"}};
    certificate = MakeCertificate(specification, key.get(), key.get());
    der = DER(certificate.get());
}

OpenSSL::Ptr<X509_CRL> MakeCRL(const CRLSpecification& specification, const Authority& issuer)
{
    auto crl = Own(X509_CRL_new());
    X509_CRL* const c = crl.get();
    // Version 1 means v2, which a CRL needs in order to carry extensions.
    Check(X509_CRL_set_version(c, 1));
    Check(X509_CRL_set_issuer_name(c, X509_get_subject_name(issuer.certificate.get())));
    Check(X509_CRL_set1_lastUpdate(c, TimeFor(specification.thisUpdate).get()));
    Check(X509_CRL_set1_nextUpdate(c, TimeFor(specification.nextUpdate).get()));
    for (const Revocation& revocation : specification.revoked) {
        X509_REVOKED* revoked = X509_REVOKED_new();
        Check(X509_REVOKED_set_serialNumber(revoked, IntegerOf(revocation.serial).get()));
        Check(X509_REVOKED_set_revocationDate(revoked, TimeFor(revocation.date).get()));
        if (revocation.reason) {
            ASN1_ENUMERATED* reason = ASN1_ENUMERATED_new();
            ASN1_ENUMERATED_set(reason, *revocation.reason);
            // The optional is tested for presence, not for its value, so reason 0 is written too.
            // The call encodes its own copy, hence the free that follows.
            const int added = X509_REVOKED_add1_ext_i2d(revoked, NID_crl_reason, reason, 0, 0);
            ASN1_ENUMERATED_free(reason);
            Check(added);
        }
        // The "add0" form hands the entry over to the CRL, so it must not be freed here.
        Check(X509_CRL_add0_revoked(c, revoked));
    }
    if (specification.number) {
        const Integer number(ASN1_INTEGER_new());
        Check(ASN1_INTEGER_set(number.get(), *specification.number));
        Check(X509_CRL_add1_ext_i2d(c, NID_crl_number, number.get(), 0, 0));
    }
    if (specification.authorityKeyID) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // Only the issuer's certificate and the CRL are given, as a CRL has no subject
        // certificate. "keyid:always" makes the call fail, rather than leave the identifier out,
        // if the issuer has none.
        X509V3_set_ctx(&context, issuer.certificate.get(), nullptr, nullptr, c, 0);
        X509_EXTENSION* extension =
            X509V3_EXT_conf_nid(nullptr, &context, NID_authority_key_identifier, "keyid:always");
        Check(extension != nullptr);
        const int added = X509_CRL_add_ext(c, extension, -1);
        X509_EXTENSION_free(extension);
        Check(added);
    }
    Check(X509_CRL_sign(c, issuer.key.get(), EVP_sha256()));
    return crl;
}

OpenSSL::Ptr<X509_REQ> MakeRequest(const std::vector<NameEntry>& subject, const std::vector<Extension>& extensions,
                                   EVP_PKEY* key)
{
    auto request = Own(X509_REQ_new());
    X509_REQ* const r = request.get();
    Check(X509_REQ_set_version(r, 0));
    Check(X509_REQ_set_subject_name(r, MakeName(subject).get()));
    Check(X509_REQ_set_pubkey(r, key));
    // All extensions go into one extension request attribute; with an empty list the request gets
    // no such attribute at all.
    if (!extensions.empty()) {
        STACK_OF(X509_EXTENSION)* stack = sk_X509_EXTENSION_new_null();
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, nullptr, nullptr, r, nullptr, 0);
        for (const auto& [nid, value] : extensions) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
            Check(extension != nullptr);
            sk_X509_EXTENSION_push(stack, extension);
        }
        const int added = X509_REQ_add_extensions(r, stack);
        // Frees the stack together with its extensions, whose encoding the request already holds.
        sk_X509_EXTENSION_pop_free(stack, X509_EXTENSION_free);
        Check(added);
    }
    // A request is signed with the key whose public half it carries, which shows that the
    // requester holds that key.
    Check(X509_REQ_sign(r, key, EVP_sha256()));
    return request;
}

ByteVector DER(X509* certificate)
{
    return OpenSSL::Encode(i2d_X509, certificate);
}

ByteVector DER(X509_CRL* crl)
{
    return OpenSSL::Encode(i2d_X509_CRL, crl);
}

ByteVector DER(X509_REQ* request)
{
    return OpenSSL::Encode(i2d_X509_REQ, request);
}

std::string PEM(ByteView der, const std::string& label)
{
    // Base64 takes 4 characters for every 3 bytes begun, and EVP_EncodeBlock adds a terminating
    // zero. For 4 bytes that makes 4 * 2 + 1 = 9 characters of room; the call returns 8, and the
    // resize drops the zero.
    std::string base64(4 * ((der.size() + 2) / 3) + 1, '\0');
    base64.resize(static_cast<size_t>(
        EVP_EncodeBlock(reinterpret_cast<uint8_t*>(base64.data()), der.data(), static_cast<int>(der.size()))));
    std::string text = "-----BEGIN " + label + "-----\n";
    // substr stops at the end of the text, so 100 characters give lines of 64 and 36, and an empty
    // input gives none.
    for (size_t line = 0; line < base64.size(); line += 64) text += base64.substr(line, 64) + '\n';
    return text + "-----END " + label + "-----\n";
}

HostTime TimeOf(const ASN1_TIME* time)
{
    std::tm fields{};
    // OpenSSL reads a null time as the current time. tm_year counts from 1900 and tm_mon from 0,
    // so March 2024 arrives as 124 and 2.
    Check(ASN1_TIME_to_tm(time, &fields));
    return At(static_cast<uint16_t>(fields.tm_year + 1900), static_cast<uint16_t>(fields.tm_mon + 1),
              static_cast<uint16_t>(fields.tm_mday), static_cast<uint16_t>(fields.tm_hour),
              static_cast<uint16_t>(fields.tm_min), static_cast<uint16_t>(fields.tm_sec));
}

HostTime TimeAt(int64_t seconds)
{
    return TimeOf(TimeFor(seconds).get());
}

uint32_t KeyUsageOf(X509* certificate)
{
    // UINT32_MAX is OpenSSL's answer for a missing extension. Otherwise the two octets change
    // places: keyCertSign and cRLSign come as 0x0006 and leave as 0x0600.
    const uint32_t bits = X509_get_key_usage(certificate);
    if (bits == UINT32_MAX) return 0;
    // OpenSSL keeps the first octet of the BIT STRING low and the second high.
    return (bits & 0xFF) << 8 | (bits >> 8 & 0xFF);
}

ByteVector MagnitudeOf(const ASN1_INTEGER* integer)
{
    const auto number = Own(ASN1_INTEGER_to_BN(integer, nullptr));
    return OpenSSL::BytesOf(number.get());
}

std::optional<std::string> AttributeOf(const X509_NAME* name, int nid)
{
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0) return std::nullopt;
    const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
    const int type = ASN1_STRING_type(value);
    // Other string types are returned byte for byte, because ASN1_STRING_to_UTF8 would convert
    // characters above 0x7F and hide what the name really holds.
    if (type != V_ASN1_UTF8STRING && type != V_ASN1_BMPSTRING) {
        const auto* bytes = reinterpret_cast<const char*>(ASN1_STRING_get0_data(value));
        return std::string(bytes, static_cast<size_t>(ASN1_STRING_length(value)));
    }
    unsigned char* utf8 = nullptr;
    // OpenSSL allocates the buffer and answers a negative length on failure; the text is copied
    // out before the buffer is freed.
    const int length = ASN1_STRING_to_UTF8(&utf8, value);
    Check(length >= 0);
    std::string text(reinterpret_cast<const char*>(utf8), static_cast<size_t>(length));
    OPENSSL_free(utf8);
    return text;
}

} // namespace Fixture

namespace Fixture {

Elements ElementsOf(ByteView sequence)
{
    // d2i moves this pointer past what it has read, so it works on a local copy of the address.
    const uint8_t* in = sequence.data();
    Elements elements(d2i_ASN1_SEQUENCE_ANY(nullptr, &in, static_cast<long>(sequence.size())));
    Check(elements != nullptr);
    return elements;
}

ByteVector DER(const Elements& elements)
{
    return OpenSSL::Encode(i2d_ASN1_SEQUENCE_ANY, elements.get());
}

ByteVector SequenceAt(const Elements& elements, int index)
{
    const ASN1_TYPE* element = sk_ASN1_TYPE_value(elements.get(), index);
    Check(element && ASN1_TYPE_get(element) == V_ASN1_SEQUENCE);
    // For a SEQUENCE, OpenSSL keeps the tag and length along with the contents, so the result can
    // go straight back into ElementsOf to reach the next level down. An index out of range gives a
    // null element, which the check above turns away.
    const ASN1_STRING* encoding = element->value.sequence;
    return {ASN1_STRING_get0_data(encoding), ASN1_STRING_get0_data(encoding) + ASN1_STRING_length(encoding)};
}

uint64_t IntegerAt(const Elements& elements, int index)
{
    const ASN1_TYPE* element = sk_ASN1_TYPE_value(elements.get(), index);
    Check(element && ASN1_TYPE_get(element) == V_ASN1_INTEGER);
    uint64_t value = 0;
    // Fails for a negative number and for one that does not fit into 64 bits.
    Check(ASN1_INTEGER_get_uint64(&value, element->value.integer));
    return value;
}

// Encodes the elements one after another, puts the replacement in at the index, and wraps the
// whole in a new SEQUENCE header, so the outer length fits again. With 05 00 at index 1, 30 06 02
// 01 01 02 01 02 becomes 30 05 02 01 01 05 00. An empty replacement removes the element.
ByteVector WithElement(ByteView sequence, int index, ByteView replacement)
{
    const Elements elements = ElementsOf(sequence);
    Check(index < sk_ASN1_TYPE_num(elements.get()));
    ByteVector contents;
    for (int i = 0; i < sk_ASN1_TYPE_num(elements.get()); ++i) {
        const ByteVector element = i == index ? ByteVector(replacement.begin(), replacement.end())
                                              : OpenSSL::Encode(i2d_ASN1_TYPE, sk_ASN1_TYPE_value(elements.get(), i));
        contents.insert(contents.end(), element.begin(), element.end());
    }
    return Tlv(0x30, contents);
}

} // namespace Fixture
