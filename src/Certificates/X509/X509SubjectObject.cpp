/*
 * Keeps a subject's name and encoded key as decoding delivers them, and answers later queries from
 * those, with defaults for absent constraints.
 */
#include "Certificates/X509/X509SubjectObject.h"

#include "Certificates/X509/X509Keys.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/Codecs/PEM.h"
#include "Cryptography/PublicKey/KeyFactory.h"

namespace ZARNBase {

std::vector<std::string> X509SubjectObject::SubjectInfo(std::string_view name) const
{
    return m_subject.Get(DerefAttributeName(name));
}

std::unique_ptr<PublicKey> X509SubjectObject::SubjectPublicKey() const
{
    // Parsed anew on each call; DecodePublicKey checks only the outer tag, so a malformed key can
    // surface here first.
    std::unique_ptr<PublicKey> key = LoadPublicKey(m_publicKey);
    if (!key) throw DecodingError("X.509 - public key decoding failed");
    return key;
}

KeyUsageBits X509SubjectObject::KeyUsageConstraints() const
{
    return m_subject.GetSingleInteger(X509Key::KeyUsage, KeyUsageBit::NoConstraints);
}

uint32_t X509SubjectObject::PathLimit() const
{
    // With no stored value the limit is 0: X509Store::CollectIssuers then refuses a non-root
    // issuer above one counted CA, as 0 < 1.
    return m_subject.GetSingleInteger(X509Key::PathConstraint, 0);
}

void X509SubjectObject::SetSubjectDN(X509DN name)
{
    // Must precede KeepX520Attributes, which narrows the name, so that SubjectInfo still finds the
    // other attributes.
    m_subject.Add(name.Contents());
    name.KeepX520Attributes();
    m_subjectDN = std::move(name);
}

void X509SubjectObject::DecodePublicKey(BERDecoder& decoder, std::string_view complaint)
{
    const BERObject key = decoder.NextObject();
    if (!key.Is(ASN1Tag::Sequence, ASN1Class::Constructed)) throw BERBadTag(complaint, key.type, key.tagClass);
    m_publicKey.Set(key.encoding);
    m_subject.Add(X509Key::PublicKey, PEMEncode(key.encoding, "PUBLIC KEY"));
}

} // namespace ZARNBase
