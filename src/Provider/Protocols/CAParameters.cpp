/*
 * Resolves the stored OID to algorithm names by searching the fixed table. The search runs anew
 * for each spec, so a changed OID counts from the next call.
 */
#include "Provider/Protocols/CAParameters.h"

#include "Common/Runtime/Exceptions.h"
#include "Provider/Protocols/CAParameterTable.h"
#include "Provider/Protocols/EACKeyDerivation.h"

void CAParameters::SetOID(std::string_view dotted)
{
    // A text that is empty or too long is not reported here; it shows up as the exception of the
    // next lookup.
    m_oid = dotted.empty() || dotted.size() > MaxTextLength ? std::string() : std::string(dotted);
}

ZARNBase::OID CAParameters::OID() const
{
    return ZARNBase::OID(m_oid);
}

void CAParameters::LookUp()
{
    for (const CAParameterRow& row : CAParameterTable()) {
        if (!m_oid.empty() && row.oid == m_oid) {
            m_keyAgreement = row.keyAgreement;
            m_cipher = row.cipher;
            m_mac = row.mac;
            return;
        }
    }
    // The names of an earlier match stay in the members, but no getter returns them, as this
    // leaves it first.
    throw ZARNBase::InvalidState("CA - wrong OID");
}

ZARNBase::SCANName CAParameters::KeyAgreementSpec()
{
    LookUp();
    return ZARNBase::SCANName(m_keyAgreement);
}

ZARNBase::SCANName CAParameters::CipherSpec()
{
    LookUp();
    return ZARNBase::SCANName(m_cipher);
}

ZARNBase::SCANName CAParameters::MACSpec()
{
    LookUp();
    return ZARNBase::SCANName(m_mac);
}

size_t CAParameters::SessionKeyLength()
{
    return EACKeyLength(CipherSpec().AlgorithmName());
}
