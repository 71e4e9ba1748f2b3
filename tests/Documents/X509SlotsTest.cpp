/*
 * Drives a certificate, its names, a CRL and a list purely by slot number, so that moving a
 * function within a table shows up as a failure. OpenSSL makes the certificate and CRL through the
 * fixtures; CreateRaw gives bare pointers, CallSlot makes each call, and slot 0 releases every
 * object at the end.
 */
#include "X509Fixtures.h"

#include <gtest/gtest.h>
#include <openssl/x509v3.h>

// The X.509 entities as a host in C sees them: a table of functions at the object's start, each called with the
// object as its first argument. The slot numbers are the contract.

using namespace Fixture;

namespace {

// Arguments are deduced and passed by value, so their types at the call become the C signature.
// That is why callers cast: a bare nullptr or a wrapper object would otherwise be passed as its
// own type.
template <class Result, class... Arguments>
Result CallSlot(void* object, size_t slot, Arguments... arguments)
{
    using Function = Result(ZARN_CALL*)(void*, Arguments...);
    // The object's first word is the address of its table, so one dereference yields the array of
    // function pointers.
    void* const* table = *static_cast<void* const* const*>(object);
    return reinterpret_cast<Function>(table[slot])(object, arguments...);
}

// No handle owns the result; the caller has to release it through slot 0.
void* CreateRaw(EntityTypeCode code)
{
    IZARNEntity* entity = nullptr;
    Require(Library().CreateEntity(code, &entity));
    return entity;
}

} // namespace

TEST(X509Slots, ReadACertificateItsNamesAndACRLBySlotNumber)
{
    const Authority authority("Test CA");
    CRLSpecification specification;
    specification.revoked = {{{0x01, 0xA2}, Start, 1}};
    const ByteVector crlDER = DER(MakeCRL(specification, authority).get());

    void* certificate = CreateRaw(EntityType::CPCertificate);
    EXPECT_EQ(CallSlot<EntityTypeCode>(certificate, 2), EntityType::CPCertificate);
    ASSERT_EQ(CallSlot<StatusCode>(certificate, 4, static_cast<const HostBlob*>(In(authority.der))), Status::Ok);
    EXPECT_EQ(CallSlot<StatusCode>(certificate, 6, static_cast<void*>(nullptr)), Status::Ok) << "self-signed";
    Blob serial;
    ASSERT_EQ(CallSlot<StatusCode>(certificate, 8, serial.Out()), Status::Ok);
    EXPECT_EQ(serial.Hex(), "01");
    int32_t type = 0;
    ASSERT_EQ(CallSlot<StatusCode>(certificate, 17, &type), Status::Ok);
    EXPECT_EQ(type, CertificateTypeId::Issuer);
    char fileName[198];
    ASSERT_EQ(CallSlot<StatusCode>(certificate, 20, static_cast<char*>(fileName)), Status::Ok);
    EXPECT_STREQ(fileName, "Test CA-01.cer");

    void* names = nullptr;
    // The names come as an object of their own, which the test releases separately from the
    // certificate.
    ASSERT_EQ(CallSlot<StatusCode>(certificate, 12, &names), Status::Ok);
    char text[1025];
    ASSERT_EQ(CallSlot<StatusCode>(names, 14, static_cast<char*>(text)), Status::Ok);
    EXPECT_STREQ(text, "CN=Test CA, C=UA, O=Test");
    ASSERT_EQ(CallSlot<StatusCode>(names, 3, static_cast<const char*>("Renamed")), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(names, 2, static_cast<char*>(text)), Status::Ok);
    EXPECT_STREQ(text, "Renamed");
    uint32_t hash = 0;
    EXPECT_EQ(CallSlot<StatusCode>(names, 15, &hash), 1U);
    CallSlot<void>(names, 0);

    void* crl = CreateRaw(EntityType::CPCRL);
    ASSERT_EQ(CallSlot<StatusCode>(crl, 4, static_cast<const HostBlob*>(In(crlDER))), Status::Ok);
    // The same slot that took null for the self-signed certificate gets the issuer's certificate
    // here, the one whose key signed the CRL.
    EXPECT_EQ(CallSlot<StatusCode>(crl, 6, certificate), Status::Ok);
    uint32_t count = 0;
    ASSERT_EQ(CallSlot<StatusCode>(crl, 11, &count), Status::Ok);
    EXPECT_EQ(count, 1U);
    uint32_t reason = 0;
    // Entry 0 is the only revocation; null is passed for the outputs that are not wanted, leaving
    // just the reason.
    ASSERT_EQ((CallSlot<StatusCode>(crl, 12, uint32_t{0}, static_cast<HostBlob*>(nullptr),
                                    static_cast<HostTime*>(nullptr), &reason)),
              Status::Ok);
    EXPECT_EQ(reason, 1U);

    void* list = CreateRaw(EntityType::CPCertificatesList);
    ASSERT_EQ(CallSlot<StatusCode>(list, 7, certificate), Status::Ok);
    void* copy = nullptr;
    ASSERT_EQ(CallSlot<StatusCode>(list, 10, uint32_t{0}, &copy), Status::Ok);
    Blob encoding;
    ASSERT_EQ(CallSlot<StatusCode>(copy, 3, encoding.Out()), Status::Ok);
    EXPECT_EQ(encoding.Bytes(), authority.der);
    // The list holds one entry, so index 1 is the first past its end.
    EXPECT_EQ(CallSlot<StatusCode>(list, 9, uint32_t{1}, &copy), Status::EndOfList);

    for (void* entity : {copy, list, crl, certificate}) CallSlot<void>(entity, 0);
}
