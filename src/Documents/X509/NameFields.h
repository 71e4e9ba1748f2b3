#pragma once

#include "Certificates/X509/X509CertificateParameters.h"

#include <ZARN/Status.h>

#include <initializer_list>

/// The most characters that each name of a certificate's subject takes at the interface.
namespace NameLimit {

inline constexpr size_t CommonName = 64;
inline constexpr size_t Country = 2;
inline constexpr size_t State = 128;
inline constexpr size_t Locality = 128;
inline constexpr size_t Organization = 64;
inline constexpr size_t OrganizationalUnit = 64;
inline constexpr size_t SerialNumber = 64;
inline constexpr size_t EMail = 128;
inline constexpr size_t DNSName = 256;

} // namespace NameLimit

/// A text from the host for a field of the names, with the bounds of its length; null counts as the empty text.
struct NewNameText {
    std::string ZARNBase::X509CertificateParameters::*field;
    size_t minimum;
    size_t limit;
    const char* text;
};

/// Stores up to three texts: all, or none if one is `refused` for its length, or if storing `failed`.
StatusCode StoreNameTexts(ZARNBase::X509CertificateParameters& names, std::initializer_list<NewNameText> texts,
                          StatusCode refused, StatusCode failed) noexcept;
