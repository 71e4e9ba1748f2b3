#pragma once

#include "Certificates/X509/PKCS10Request.h"
#include "Certificates/X509/X509Certificate.h"
#include "Certificates/X509/X509CertificateParameters.h"

// Between the names that a host sees (the texts of X509CertificateParameters) and the names of X.509 objects.
// The fill functions take the first value of each attribute, and leave a field whose attribute is absent as it was.
// They answer false if they fail, which may leave some fields filled.

enum class NamesOf { Issuer, Subject };

/// The common name, serial number, country, state, locality, organization and unit; the DNS name and e-mail become
/// empty. The names remember the DN, which DNFromNames gives back while those texts are unchanged.
bool NamesFromDN(ZARNBase::X509CertificateParameters& names, const ZARNBase::X509DN& name) noexcept;

/// The issuer's names as NamesFromDN takes them, or the subject's with the DNS name and e-mail of its alternative
/// names.
bool NamesFromCertificate(ZARNBase::X509CertificateParameters& names, const ZARNBase::X509Certificate& certificate,
                          NamesOf whose) noexcept;

/// The subject's names as NamesFromDN takes them, then the last DNS name and the last e-mail of the alternative names
/// that the request asks for.
bool NamesFromRequest(ZARNBase::X509CertificateParameters& names, const ZARNBase::PKCS10Request& request) noexcept;

/// The DN that the names were read from while their texts are those that were read; otherwise the name that
/// X509CertificateParameters::MakeNames makes of them. The empty name for null.
ZARNBase::X509DN DNFromNames(const ZARNBase::X509CertificateParameters* names);
