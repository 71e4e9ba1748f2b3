#include "Common/ASN1/OIDNames.h"

namespace ZARNBase {
namespace {

struct OIDName {
    std::string_view dotted;
    std::string_view name;
};

// The first registration of an OID gives its name, and the first of a name its OID: "RSA" and "DH" keep the first of
// their two OIDs, and 1.2.840.113549.1.1.1 stays "RSA" although "RSA/EME-PKCS1v15" also names it.
constexpr OIDName DefaultOIDs[] = {
    // Public-key algorithms
    {"1.2.840.113549.1.1.1", "RSA"},
    {"2.5.8.1.1", "RSA"},
    {"1.2.840.10040.4.1", "DSA"},
    {"1.2.840.10046.2.1", "DH"},
    {"1.2.840.113549.1.3.1", "DH"},
    {"1.2.840.10045.2.1", "ECDSA"},
    // Block ciphers in CBC mode
    {"1.3.14.3.2.7", "DES/CBC"},
    {"1.2.840.113549.3.7", "TDEA/CBC"},
    {"2.16.840.1.101.3.4.1.2", "AES-128/CBC"},
    {"2.16.840.1.101.3.4.1.22", "AES-192/CBC"},
    {"2.16.840.1.101.3.4.1.42", "AES-256/CBC"},
    // Hash functions
    {"1.3.14.3.2.26", "SHA-1"},
    {"2.16.840.1.101.3.4.2.4", "SHA-224"},
    {"2.16.840.1.101.3.4.2.1", "SHA-256"},
    {"2.16.840.1.101.3.4.2.2", "SHA-384"},
    {"2.16.840.1.101.3.4.2.3", "SHA-512"},
    // HMAC
    {"1.2.840.113549.2.7", "HMAC(SHA-1)"},
    {"1.2.840.113549.2.8", "HMAC(SHA-224)"},
    {"1.2.840.113549.2.9", "HMAC(SHA-256)"},
    {"1.2.840.113549.2.10", "HMAC(SHA-384)"},
    {"1.2.840.113549.2.11", "HMAC(SHA-512)"},
    // Key wrap
    {"1.2.840.113549.1.9.16.3.6", "KeyWrap.TDEA"},
    {"2.16.840.1.101.3.4.1.5", "KeyWrap.AES-128"},
    {"2.16.840.1.101.3.4.1.25", "KeyWrap.AES-192"},
    {"2.16.840.1.101.3.4.1.45", "KeyWrap.AES-256"},
    // RSA and DSA schemes
    {"1.2.840.113549.1.1.1", "RSA/EME-PKCS1v15"},
    {"1.2.840.113549.1.1.5", "RSA/EMSA3(SHA-1)"},
    {"1.2.840.113549.1.1.10", "RSA/PSS-MGF1"},
    {"1.2.840.113549.1.1.11", "RSA/EMSA3(SHA-256)"},
    {"1.2.840.113549.1.1.12", "RSA/EMSA3(SHA-384)"},
    {"1.2.840.113549.1.1.13", "RSA/EMSA3(SHA-512)"},
    {"1.2.840.113549.1.1.14", "RSA/EMSA3(SHA-224)"},
    {"1.2.840.10040.4.3", "DSA/EMSA1(SHA-1)"},
    {"2.16.840.1.101.3.4.3.1", "DSA/EMSA1(SHA-224)"},
    {"2.16.840.1.101.3.4.3.2", "DSA/EMSA1(SHA-256)"},
    // BSI TR-03110 terminal-authentication signatures, then X9.62 ECDSA signatures
    {"0.4.0.127.0.7.2.2.2.1.1", "RSA/EMSA-PKCS1v15(SHA-1)"},
    {"0.4.0.127.0.7.2.2.2.1.2", "RSA/EMSA-PKCS1v15(SHA-256)"},
    {"0.4.0.127.0.7.2.2.2.1.3", "RSA/EMSA-PSS(SHA-1)"},
    {"0.4.0.127.0.7.2.2.2.1.4", "RSA/EMSA-PSS(SHA-256)"},
    {"0.4.0.127.0.7.2.2.2.1.5", "RSA/EMSA-PKCS1v15(SHA-512)"},
    {"0.4.0.127.0.7.2.2.2.1.6", "RSA/EMSA-PSS(SHA-512)"},
    {"0.4.0.127.0.7.2.2.2.2.1", "ECDSA/EMSA1BSI(SHA-1)"},
    {"0.4.0.127.0.7.2.2.2.2.2", "ECDSA/EMSA1BSI(SHA-224)"},
    {"0.4.0.127.0.7.2.2.2.2.3", "ECDSA/EMSA1BSI(SHA-256)"},
    {"0.4.0.127.0.7.2.2.2.2.4", "ECDSA/EMSA1BSI(SHA-384)"},
    {"0.4.0.127.0.7.2.2.2.2.5", "ECDSA/EMSA1BSI(SHA-512)"},
    {"1.2.840.10045.4.1", "ECDSA/EMSA1(SHA-1)"},
    {"1.2.840.10045.4.3.1", "ECDSA/EMSA1(SHA-224)"},
    {"1.2.840.10045.4.3.2", "ECDSA/EMSA1(SHA-256)"},
    {"1.2.840.10045.4.3.3", "ECDSA/EMSA1(SHA-384)"},
    {"1.2.840.10045.4.3.4", "ECDSA/EMSA1(SHA-512)"},
    // X.520 name attributes
    {"2.5.4.3", "X520.CommonName"},
    {"2.5.4.4", "X520.SurName"},
    {"2.5.4.5", "X520.SerialNumber"},
    {"2.5.4.6", "X520.Country"},
    {"2.5.4.7", "X520.Locality"},
    {"2.5.4.8", "X520.State"},
    {"2.5.4.10", "X520.Organization"},
    {"2.5.4.11", "X520.OrganizationalUnit"},
    {"2.5.4.12", "X520.Title"},
    {"2.5.4.42", "X520.GivenName"},
    {"2.5.4.43", "X520.Initials"},
    {"2.5.4.44", "X520.GenerationalQualifier"},
    {"2.5.4.46", "X520.DNQualifier"},
    {"2.5.4.65", "X520.Pseudonym"},
    // Password-based encryption
    {"1.2.840.113549.1.5.12", "PKCS5.PBKDF2"},
    {"1.2.840.113549.1.5.1", "PBE-PKCS5v15(MD2,DES/CBC)"},
    {"1.2.840.113549.1.5.4", "PBE-PKCS5v15(MD2,RC2/CBC)"},
    {"1.2.840.113549.1.5.3", "PBE-PKCS5v15(MD5,DES/CBC)"},
    {"1.2.840.113549.1.5.6", "PBE-PKCS5v15(MD5,RC2/CBC)"},
    {"1.2.840.113549.1.5.10", "PBE-PKCS5v15(SHA-160,DES/CBC)"},
    {"1.2.840.113549.1.5.11", "PBE-PKCS5v15(SHA-160,RC2/CBC)"},
    {"1.2.840.113549.1.5.13", "PBE-PKCS5v20"},
    {"1.2.840.113549.1.12.1.3", "PBE-PKCS12(SHA-1,TDEA-192/CBC)"},
    {"1.2.840.113549.1.12.1.4", "PBE-PKCS12(SHA-1,TDEA-128/CBC)"},
    // PKCS#12 bag types
    {"1.2.840.113549.1.12.10.1.1", "PKCS12.BagSet.KeyBag"},
    {"1.2.840.113549.1.12.10.1.2", "PKCS12.BagSet.PKCS8ShroudedKeyBag"},
    {"1.2.840.113549.1.12.10.1.3", "PKCS12.BagSet.CertificateBag"},
    {"1.2.840.113549.1.12.10.1.4", "PKCS12.BagSet.CRLBag"},
    {"1.2.840.113549.1.12.10.1.5", "PKCS12.BagSet.SecretBag"},
    {"1.2.840.113549.1.12.10.1.6", "PKCS12.BagSet.SafeContentsBag"},
    // PKCS#9 attributes
    {"1.2.840.113549.1.9.22.1", "PKCS9.CertTypes.X509Certificate"},
    {"1.2.840.113549.1.9.1", "PKCS9.EMailAddress"},
    {"1.2.840.113549.1.9.2", "PKCS9.UnstructuredName"},
    {"1.2.840.113549.1.9.3", "PKCS9.ContentType"},
    {"1.2.840.113549.1.9.4", "PKCS9.MessageDigest"},
    {"1.2.840.113549.1.9.5", "PKCS9.SigningTime"},
    {"1.2.840.113549.1.9.7", "PKCS9.ChallengePassword"},
    {"1.2.840.113549.1.9.14", "PKCS9.ExtensionRequest"},
    // CMS content types and the ICAO LDS security object
    {"1.2.840.113549.1.7.1", "CMS.DataContent"},
    {"1.2.840.113549.1.7.2", "CMS.SignedData"},
    {"1.2.840.113549.1.7.3", "CMS.EnvelopedData"},
    {"1.2.840.113549.1.7.5", "CMS.DigestedData"},
    {"1.2.840.113549.1.7.6", "CMS.EncryptedData"},
    {"1.2.840.113549.1.9.16.1.2", "CMS.AuthenticatedData"},
    {"1.2.840.113549.1.9.16.1.9", "CMS.CompressedData"},
    {"2.23.136.1.1.1", "LDS.SecurityObject"},
    // X.509 extensions and key purposes
    {"2.5.29.14", "X509.SubjectKeyIdentifier"},
    {"2.5.29.15", "X509.KeyUsage"},
    {"2.5.29.16", "X509.PrivateKeyUsagePeriod"},
    {"2.5.29.17", "X509.SubjectAlternativeName"},
    {"2.5.29.18", "X509.IssuerAlternativeName"},
    {"2.5.29.19", "X509.BasicConstraints"},
    {"2.5.29.20", "X509.CRLNumber"},
    {"2.5.29.21", "X509.ReasonCode"},
    {"2.5.29.23", "X509.HoldInstructionCode"},
    {"2.5.29.24", "X509.InvalidityDate"},
    {"2.5.29.27", "X509.DeltaCRLIndicator"},
    {"2.5.29.28", "X509.IssuingDistributionPoint"},
    {"2.5.29.29", "X509.CertificateIssuer"},
    {"2.5.29.32", "X509.CertificatePolicies"},
    {"2.5.29.35", "X509.AuthorityKeyIdentifier"},
    {"2.5.29.36", "X509.PolicyConstraints"},
    {"2.5.29.37", "X509.ExtendedKeyUsage"},
    {"2.5.29.32.0", "X509.AnyPolicy"},
    {"1.3.6.1.5.5.7.3.1", "PKIX.ServerAuth"},
    {"1.3.6.1.5.5.7.3.2", "PKIX.ClientAuth"},
    // Named elliptic curves
    {"1.3.132.0.6", "secp112r1"},
    {"1.3.132.0.7", "secp112r2"},
    {"1.3.132.0.8", "secp160r1"},
    {"1.3.132.0.9", "secp160k1"},
    {"1.3.132.0.10", "secp256k1"},
    {"1.3.132.0.28", "secp128r1"},
    {"1.3.132.0.29", "secp128r2"},
    {"1.3.132.0.30", "secp160r2"},
    {"1.3.132.0.31", "secp192k1"},
    {"1.3.132.0.32", "secp224k1"},
    {"1.3.132.0.33", "secp224r1"},
    {"1.3.132.0.34", "secp384r1"},
    {"1.3.132.0.35", "secp521r1"},
    {"1.2.840.10045.3.1.1", "secp192r1"},
    {"1.2.840.10045.3.1.2", "X962p192v2"},
    {"1.2.840.10045.3.1.3", "X962p192v3"},
    {"1.2.840.10045.3.1.4", "X962p239v1"},
    {"1.2.840.10045.3.1.5", "X962p239v2"},
    {"1.2.840.10045.3.1.6", "X962p239v3"},
    {"1.2.840.10045.3.1.7", "secp256r1"},
    {"1.3.36.3.3.2.8.1.1.1", "Brainpool160r1"},
    {"1.3.36.3.3.2.8.1.1.3", "Brainpool192r1"},
    {"1.3.36.3.3.2.8.1.1.5", "Brainpool224r1"},
    {"1.3.36.3.3.2.8.1.1.7", "Brainpool256r1"},
    {"1.3.36.3.3.2.8.1.1.9", "Brainpool320r1"},
    {"1.3.36.3.3.2.8.1.1.11", "Brainpool384r1"},
    {"1.3.36.3.3.2.8.1.1.13", "Brainpool512r1"},
    // Card-verifiable certificates
    {"0.4.0.127.0.7.3.1.2.1", "CVCertificate.CHAT"},
};

} // namespace

void LoadDefaultOIDs(LibraryState& state)
{
    for (const auto& [dotted, name] : DefaultOIDs) AddOID(state, dotted, name);
}

} // namespace ZARNBase
