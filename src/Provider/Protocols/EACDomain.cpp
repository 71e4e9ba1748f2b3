/*
 * Builds finite-field and elliptic-curve domains, each from an encoding or a name, in thin calls
 * to the library.
 */
#include "Provider/Protocols/EACDomain.h"

#include "Common/ASN1/OIDNames.h"

ZARNBase::FFGroup DecodeDHDomain(ZARNBase::ByteSpan encoding)
{
    ZARNBase::FFGroup group;
    group.BERDecode(encoding, ZARNBase::FFGroupFormat::PKCS3);
    return group;
}

ZARNBase::FFGroup NamedDHDomain(std::string_view name)
{
    return ZARNBase::FFGroup(name);
}

ZARNBase::ECParameters DecodeECDomain(ZARNBase::ByteSpan encoding)
{
    return ZARNBase::ECParameters(encoding);
}

ZARNBase::ECParameters NamedECDomain(std::string_view name)
{
    // The name is turned into an OID first, and the curve is found by that.
    return ZARNBase::ECParameters(ZARNBase::StringToOID(name));
}
