/*
 * Checks the table that links names of algorithms, attributes and curves with OIDs, in both
 * directions. Names that OpenSSL also has are compared with the dotted OID it gives, so no numbers
 * are copied into those rows, while the OIDs of ICAO and BSI are written out. The last two tests
 * fix the rules for the table: which entry wins when a name or an OID occurs twice, and what
 * happens to names and numbers that it does not hold.
 */
#include "Common/ASN1/OIDNames.h"

#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/LibraryState.h"
#include "Support/Throws.h"

#include <openssl/objects.h>

using namespace ZARNBase;

namespace {

/// The dotted OID that OpenSSL gives one of its names.
std::string OpenSSLDotted(const char* name)
{
    // The 0 lets OBJ_txt2obj accept short and long names besides dotted numbers; it returns null
    // for a name it does not know.
    ASN1_OBJECT* object = OBJ_txt2obj(name, 0);
    // A readable text in place of a number makes the comparison in the test fail with its cause in
    // the message.
    if (!object) return "unknown to OpenSSL";
    char dotted[128];
    // The final 1 asks for the numbers even where OpenSSL has a name for the object; with 0 the
    // text would be that name.
    OBJ_obj2txt(dotted, sizeof dotted, object, 1);
    ASN1_OBJECT_free(object);
    // Returning the array builds a std::string from it, so the text outlives both the local buffer
    // and the object freed above.
    return dotted;
}

} // namespace

TEST(OIDNames, NameTheOIDsThatOpenSSLKnows)
{
    // The left name is this library's and the right one a short or long name of OpenSSL. Similar
    // names can mislead: SN is the surname in OpenSSL, not the serial number, and secp256r1 and
    // secp192r1 go there by prime256v1 and prime192v1. A new row needs a name that OpenSSL knows.
    const std::pair<const char*, const char*> rows[] = {
        {"RSA", "rsaEncryption"},
        {"DSA", "dsaEncryption"},
        {"DH", "dhpublicnumber"},
        {"ECDSA", "id-ecPublicKey"},
        {"DES/CBC", "DES-CBC"},
        {"TDEA/CBC", "DES-EDE3-CBC"},
        {"AES-128/CBC", "AES-128-CBC"},
        {"AES-192/CBC", "AES-192-CBC"},
        {"AES-256/CBC", "AES-256-CBC"},
        {"SHA-1", "SHA1"},
        {"SHA-224", "SHA224"},
        {"SHA-256", "SHA256"},
        {"SHA-384", "SHA384"},
        {"SHA-512", "SHA512"},
        {"HMAC(SHA-1)", "hmacWithSHA1"},
        {"HMAC(SHA-224)", "hmacWithSHA224"},
        {"HMAC(SHA-256)", "hmacWithSHA256"},
        {"HMAC(SHA-384)", "hmacWithSHA384"},
        {"HMAC(SHA-512)", "hmacWithSHA512"},
        {"KeyWrap.TDEA", "id-smime-alg-CMS3DESwrap"},
        {"KeyWrap.AES-128", "id-aes128-wrap"},
        {"KeyWrap.AES-192", "id-aes192-wrap"},
        {"KeyWrap.AES-256", "id-aes256-wrap"},
        {"RSA/EMSA3(SHA-1)", "RSA-SHA1"},
        {"RSA/PSS-MGF1", "RSASSA-PSS"},
        {"RSA/EMSA3(SHA-256)", "RSA-SHA256"},
        {"RSA/EMSA3(SHA-384)", "RSA-SHA384"},
        {"RSA/EMSA3(SHA-512)", "RSA-SHA512"},
        {"RSA/EMSA3(SHA-224)", "RSA-SHA224"},
        {"DSA/EMSA1(SHA-1)", "DSA-SHA1"},
        {"DSA/EMSA1(SHA-224)", "dsa_with_SHA224"},
        {"DSA/EMSA1(SHA-256)", "dsa_with_SHA256"},
        {"ECDSA/EMSA1(SHA-1)", "ecdsa-with-SHA1"},
        {"ECDSA/EMSA1(SHA-224)", "ecdsa-with-SHA224"},
        {"ECDSA/EMSA1(SHA-256)", "ecdsa-with-SHA256"},
        {"ECDSA/EMSA1(SHA-384)", "ecdsa-with-SHA384"},
        {"ECDSA/EMSA1(SHA-512)", "ecdsa-with-SHA512"},
        {"X520.CommonName", "CN"},
        {"X520.SurName", "SN"},
        {"X520.SerialNumber", "serialNumber"},
        {"X520.Country", "C"},
        {"X520.Locality", "L"},
        {"X520.State", "ST"},
        {"X520.Organization", "O"},
        {"X520.OrganizationalUnit", "OU"},
        {"X520.Title", "title"},
        {"X520.GivenName", "GN"},
        {"X520.Initials", "initials"},
        {"X520.GenerationalQualifier", "generationQualifier"},
        {"X520.DNQualifier", "dnQualifier"},
        {"X520.Pseudonym", "pseudonym"},
        {"PKCS5.PBKDF2", "PBKDF2"},
        {"PBE-PKCS5v15(MD2,DES/CBC)", "PBE-MD2-DES"},
        {"PBE-PKCS5v15(MD2,RC2/CBC)", "PBE-MD2-RC2-64"},
        {"PBE-PKCS5v15(MD5,DES/CBC)", "PBE-MD5-DES"},
        {"PBE-PKCS5v15(MD5,RC2/CBC)", "PBE-MD5-RC2-64"},
        {"PBE-PKCS5v15(SHA-160,DES/CBC)", "PBE-SHA1-DES"},
        {"PBE-PKCS5v15(SHA-160,RC2/CBC)", "PBE-SHA1-RC2-64"},
        {"PBE-PKCS5v20", "PBES2"},
        {"PBE-PKCS12(SHA-1,TDEA-192/CBC)", "PBE-SHA1-3DES"},
        {"PBE-PKCS12(SHA-1,TDEA-128/CBC)", "PBE-SHA1-2DES"},
        {"PKCS12.BagSet.KeyBag", "keyBag"},
        {"PKCS12.BagSet.PKCS8ShroudedKeyBag", "pkcs8ShroudedKeyBag"},
        {"PKCS12.BagSet.CertificateBag", "certBag"},
        {"PKCS12.BagSet.CRLBag", "crlBag"},
        {"PKCS12.BagSet.SecretBag", "secretBag"},
        {"PKCS12.BagSet.SafeContentsBag", "safeContentsBag"},
        {"PKCS9.CertTypes.X509Certificate", "x509Certificate"},
        {"PKCS9.EMailAddress", "emailAddress"},
        {"PKCS9.UnstructuredName", "unstructuredName"},
        {"PKCS9.ContentType", "contentType"},
        {"PKCS9.MessageDigest", "messageDigest"},
        {"PKCS9.SigningTime", "signingTime"},
        {"PKCS9.ChallengePassword", "challengePassword"},
        {"PKCS9.ExtensionRequest", "extReq"},
        {"CMS.DataContent", "pkcs7-data"},
        {"CMS.SignedData", "pkcs7-signedData"},
        {"CMS.EnvelopedData", "pkcs7-envelopedData"},
        {"CMS.DigestedData", "pkcs7-digestData"},
        {"CMS.EncryptedData", "pkcs7-encryptedData"},
        {"CMS.AuthenticatedData", "id-smime-ct-authData"},
        {"CMS.CompressedData", "id-smime-ct-compressedData"},
        {"X509.SubjectKeyIdentifier", "subjectKeyIdentifier"},
        {"X509.KeyUsage", "keyUsage"},
        {"X509.PrivateKeyUsagePeriod", "privateKeyUsagePeriod"},
        {"X509.SubjectAlternativeName", "subjectAltName"},
        {"X509.IssuerAlternativeName", "issuerAltName"},
        {"X509.BasicConstraints", "basicConstraints"},
        {"X509.CRLNumber", "crlNumber"},
        {"X509.ReasonCode", "CRLReason"},
        {"X509.HoldInstructionCode", "holdInstructionCode"},
        {"X509.InvalidityDate", "invalidityDate"},
        {"X509.CertificatePolicies", "certificatePolicies"},
        {"X509.AuthorityKeyIdentifier", "authorityKeyIdentifier"},
        {"X509.PolicyConstraints", "policyConstraints"},
        {"X509.ExtendedKeyUsage", "extendedKeyUsage"},
        {"X509.AnyPolicy", "anyPolicy"},
        {"PKIX.ServerAuth", "serverAuth"},
        {"PKIX.ClientAuth", "clientAuth"},
        {"secp112r1", "secp112r1"},
        {"secp112r2", "secp112r2"},
        {"secp160r1", "secp160r1"},
        {"secp160k1", "secp160k1"},
        {"secp256k1", "secp256k1"},
        {"secp128r1", "secp128r1"},
        {"secp128r2", "secp128r2"},
        {"secp160r2", "secp160r2"},
        {"secp192k1", "secp192k1"},
        {"secp224k1", "secp224k1"},
        {"secp224r1", "secp224r1"},
        {"secp384r1", "secp384r1"},
        {"secp521r1", "secp521r1"},
        {"secp192r1", "prime192v1"},
        {"X962p192v2", "prime192v2"},
        {"X962p192v3", "prime192v3"},
        {"X962p239v1", "prime239v1"},
        {"X962p239v2", "prime239v2"},
        {"X962p239v3", "prime239v3"},
        {"secp256r1", "prime256v1"},
        {"Brainpool160r1", "brainpoolP160r1"},
        {"Brainpool192r1", "brainpoolP192r1"},
        {"Brainpool224r1", "brainpoolP224r1"},
        {"Brainpool256r1", "brainpoolP256r1"},
        {"Brainpool320r1", "brainpoolP320r1"},
        {"Brainpool384r1", "brainpoolP384r1"},
        {"Brainpool512r1", "brainpoolP512r1"},
    };
    for (const auto& [name, openSSLName] : rows) {
        SCOPED_TRACE(name);
        const std::string dotted = OpenSSLDotted(openSSLName);
        // From name to OID there are no exceptions, so even a name shared by several OIDs must
        // lead to the one that OpenSSL gives.
        EXPECT_EQ(StringToOID(name).AsString(), dotted);
        EXPECT_TRUE(HaveOID(name));
        // RSA and DH are names of more than one OID. They are left out of the way back here and
        // taken up in a later test.
        if (std::string_view(name) != "RSA" && std::string_view(name) != "DH") {
            EXPECT_EQ(OIDToString(OID(dotted)), name);
        }
    }
}

TEST(OIDNames, NameTheOIDsOfICAOAndBSI)
{
    // ICAO Doc 9303-10 for the security object, BSI TR-03110-3 for the rest.
    const std::pair<const char*, const char*> rows[] = {
        {"LDS.SecurityObject", "2.23.136.1.1.1"},
        {"CVCertificate.CHAT", "0.4.0.127.0.7.3.1.2.1"},
        {"RSA/EMSA-PKCS1v15(SHA-1)", "0.4.0.127.0.7.2.2.2.1.1"},
        {"RSA/EMSA-PKCS1v15(SHA-256)", "0.4.0.127.0.7.2.2.2.1.2"},
        {"RSA/EMSA-PSS(SHA-1)", "0.4.0.127.0.7.2.2.2.1.3"},
        {"RSA/EMSA-PSS(SHA-256)", "0.4.0.127.0.7.2.2.2.1.4"},
        {"RSA/EMSA-PKCS1v15(SHA-512)", "0.4.0.127.0.7.2.2.2.1.5"},
        {"RSA/EMSA-PSS(SHA-512)", "0.4.0.127.0.7.2.2.2.1.6"},
        {"ECDSA/EMSA1BSI(SHA-1)", "0.4.0.127.0.7.2.2.2.2.1"},
        {"ECDSA/EMSA1BSI(SHA-224)", "0.4.0.127.0.7.2.2.2.2.2"},
        {"ECDSA/EMSA1BSI(SHA-256)", "0.4.0.127.0.7.2.2.2.2.3"},
        {"ECDSA/EMSA1BSI(SHA-384)", "0.4.0.127.0.7.2.2.2.2.4"},
        {"ECDSA/EMSA1BSI(SHA-512)", "0.4.0.127.0.7.2.2.2.2.5"},
    };
    // In the RSA rows the last number does not group the schemes: 1, 2 and 5 are PKCS1v15, while
    // 3, 4 and 6 are PSS. Checking both directions catches two rows whose numbers or names have
    // been exchanged.
    for (const auto& [name, dotted] : rows) {
        EXPECT_EQ(StringToOID(name).AsString(), dotted);
        EXPECT_EQ(OIDToString(OID(dotted)), name);
    }
}

TEST(OIDNames, KeepTheFirstNameOfAnOIDAndTheFirstOIDOfAName)
{
    // Several OIDs may share a name: this one and 1.2.840.113549.1.1.1 both read RSA, but the name
    // leads back only to the latter.
    EXPECT_EQ(OIDToString(OID("2.5.8.1.1")), "RSA");
    EXPECT_EQ(OIDToString(OID("1.2.840.113549.1.3.1")), "DH");
    EXPECT_EQ(OIDToString(OID("1.2.840.113549.1.1.1")), "RSA");
    // The reverse happens too: a second name finds the OID, while the OID goes on reading as its
    // first name, RSA.
    EXPECT_EQ(StringToOID("RSA/EME-PKCS1v15"), OID("1.2.840.113549.1.1.1"));
    EXPECT_TRUE(OIDEqualsName(OID("1.2.840.10046.2.1"), "DH"));
    // OIDEqualsName compares with the OID that the name stands for, not with the printed name.
    // This OID prints as DH, as shown above, but DH stands for 1.2.840.10046.2.1, so the answer is
    // false.
    EXPECT_FALSE(OIDEqualsName(OID("1.2.840.113549.1.3.1"), "DH"));

    // The test entries go into a state of their own, passed to AddOID explicitly, and are read
    // back from that same state.
    LibraryState state;
    state.Initialize(false);
    // AddOID fills the two directions separately and leaves a key that is already taken. The first
    // call sets both. The second finds the OID taken and adds only Test.Second to 1.2.3.4.5. The
    // third adds only 1.2.3.4.6 to Test.First, because that name already has its OID.
    AddOID(state, "1.2.3.4.5", "Test.First");
    AddOID(state, "1.2.3.4.5", "Test.Second");
    AddOID(state, "1.2.3.4.6", "Test.First");
    EXPECT_EQ(state.GetOption("OIDToString", "1.2.3.4.5"), "Test.First");
    EXPECT_EQ(state.GetOption("OIDToString", "1.2.3.4.6"), "Test.First");
    EXPECT_EQ(state.GetOption("StringToOID", "Test.First"), "1.2.3.4.5");
    EXPECT_EQ(state.GetOption("StringToOID", "Test.Second"), "1.2.3.4.5");
}

TEST(OIDNames, TakeDottedTextButNoAlias)
{
    // An OID without a name is no error: it comes back as dotted text, which StringToOID accepts
    // in turn. A caller that displays the result must therefore expect numbers as well as names.
    EXPECT_EQ(OIDToString(OID("1.2.3.4")), "1.2.3.4");
    EXPECT_EQ(StringToOID("1.2.3.4"), OID("1.2.3.4"));
    // The table names what its 142 rows name, and no more: a host sees id-mgf1, which certificates carry, dotted.
    EXPECT_EQ(OIDToString(OID("1.2.840.113549.1.1.8")), "1.2.840.113549.1.1.8");
    // The name is absent in this direction as well, so it cannot serve to build an identifier.
    EXPECT_FALSE(HaveOID("MGF1"));
    EXPECT_TRUE(StringToOID("").IsEmpty());
    EXPECT_TRUE(HaveOID("secp256r1"));
    // HaveOID knows names only. This is the number of secp256r1, which the line above finds by
    // name. A false answer thus does not mean that StringToOID would throw, since that also parses
    // dotted text.
    EXPECT_FALSE(HaveOID("1.2.840.10045.3.1.7"));
    // The lookup respects case, so sha-1 is unknown, and SHA-160 is a name only as part of longer
    // ones. The last two look dotted but are no OIDs: the first number is at most 2, and below 2
    // the second is at most 39. They end in the same error as an unknown name.
    for (const std::string name : {"SHA-160", "sha-1", "1.40", "3.1"}) {
        EXPECT_THROW_TEXT(StringToOID(name), SearchError, "No OID found for " + name);
    }
    // An unknown name throws here too and does not count as unequal, so a misspelt name in a
    // comparison cannot pass for a plain false.
    EXPECT_THROW_TEXT(OIDEqualsName(OID("1.2.3"), "Nothing"), SearchError, "No OID found for Nothing");
}
