/*
 * Builds store file names from a common name, a number in hex and an extension; the two public
 * functions differ only in what they pass to FileName.
 */
#include "Documents/X509/FileNames.h"

#include "Common/Codecs/Hex.h"
#include "Common/Runtime/Text.h"
#include "Provider/WholeFiles.h"

using namespace ZARNBase;

namespace {

std::optional<std::string> FileName(const X509DN& name, ByteSpan number, std::string_view extension)
{
    if (number.size() > MaxFieldLength) return std::nullopt;
    // The first common name counts. Without one the name starts with the dash, so serial bytes 01
    // A0 give "-01A0.cer".
    const std::vector<std::string> commonNames = name.GetAttribute("X520.CommonName");
    const std::string commonName = commonNames.empty() ? std::string() : SafeFileName(commonNames.front());
    return Join({commonName, "-", HexEncodeBytes(number), extension});
}

} // namespace

std::optional<std::string> CertificateFileName(const X509Certificate& certificate)
{
    return FileName(certificate.SubjectDN(), certificate.SerialNumber().Span(), ".cer");
}

std::optional<std::string> CRLFileName(const X509CRL& crl)
{
    return FileName(crl.IssuerDN(), crl.AuthorityKeyID().Span(), ".crl");
}
