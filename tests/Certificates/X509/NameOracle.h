#pragma once

#include "Certificates/X509/X509DN.h"
#include "Support/OpenSSL.h"

#include <map>
#include <string>

/// The attributes of a name as dotted OIDs and UTF-8 texts; the values of one OID in the order of the name.
using NameAttributes = std::multimap<std::string, std::string>;

/// As OpenSSL reads them, without the empty values and the repeated ones.
NameAttributes OpenSSLAttributes(const X509_NAME* name);
NameAttributes AttributesOf(const ZARNBase::X509DN& name);

/// Decodes a whole DER Name.
ZARNBase::X509DN DecodedName(ByteView der);
ByteVector EncodedName(const ZARNBase::X509DN& name);
