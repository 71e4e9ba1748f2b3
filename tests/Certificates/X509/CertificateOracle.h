#pragma once

#include "Certificates/X509/X509Certificate.h"
#include "Support/OpenSSL.h"

/// Expects our reading of a certificate to agree with OpenSSL's in every field that both read.
void ExpectFieldsAsOpenSSLReadsThem(const ZARNBase::X509Certificate& ours, const X509* theirs);

/// Seconds since 1970.
int64_t OpenSSLSeconds(const ASN1_TIME* time);
