#pragma once

#include "Common/ASN1/OID.h"

// The library's names for object identifiers, kept in the option sections "OIDToString" and "StringToOID".

namespace ZARNBase {

class LibraryState;

/// The OID's name, or its dotted text if it has none.
std::string OIDToString(const OID& oid);
/// Takes a registered name (not an alias) or dotted text. \throws SearchError
OID StringToOID(std::string_view name);
bool HaveOID(std::string_view name);
/// \throws SearchError as StringToOID does.
bool OIDEqualsName(const OID& oid, std::string_view name);

/// An OID keeps its first name, and a name its first OID.
void AddOID(LibraryState& state, std::string_view dotted, std::string_view name);
void LoadDefaultOIDs(LibraryState& state);

} // namespace ZARNBase
