#pragma once

#include "Certificates/X509/X509CRL.h"
#include "Certificates/X509/X509Certificate.h"
#include "Documents/X509/SignedObjectEntity.h"

#include <optional>
#include <string>

// The names under which a certificate store keeps its files. The common name in them is outside input: it is made
// fit for a file name (SafeFileName), and the hex part is bounded, so that a name never exceeds MaxFileNameLength.

/// Common name, "-", hex digits and extension.
inline constexpr size_t MaxFileNameLength = 64 + 1 + 2 * MaxFieldLength + 4;

/// "<subject's common name>-<serial number in upper-case hex>.cer"; nothing for a serial number that is too long.
std::optional<std::string> CertificateFileName(const ZARNBase::X509Certificate& certificate);

/// "<issuer's common name>-<authority key identifier in upper-case hex>.crl", with no hex digits without an
/// identifier; nothing for an identifier that is too long.
std::optional<std::string> CRLFileName(const ZARNBase::X509CRL& crl);
