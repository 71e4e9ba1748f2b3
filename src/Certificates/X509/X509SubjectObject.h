#pragma once

#include "Certificates/X509/X509DN.h"
#include "Certificates/X509/X509Object.h"
#include "Cryptography/PublicKey/KeyUsageBits.h"

#include <memory>

namespace ZARNBase {

/// What certificates and requests share: a subject with its public key and its extensions.
/// A getter throws InvalidState if the extension that it reads occurs twice.
class X509SubjectObject : public X509Object {
public:
    /// The X.520 attributes alone. A certificate's is written exactly as the certificate has it, with every other
    /// attribute too; a request's is written anew, so that a CA certifies no attribute that it cannot show.
    const X509DN& SubjectDN() const { return m_subjectDN; }
    /// The values of a name attribute or of any other key of X509Keys.h; takes the aliases of DerefAttributeName.
    std::vector<std::string> SubjectInfo(std::string_view name) const;

    /// Never null. \throws DecodingError, also for an algorithm that the library lacks.
    std::unique_ptr<PublicKey> SubjectPublicKey() const;
    /// The DER SubjectPublicKeyInfo.
    const SecureBuffer& RawPublicKey() const { return m_publicKey; }

    /// 0 without the extension.
    KeyUsageBits KeyUsageConstraints() const;
    /// 0 unless the basic constraints mark a CA; BasicConstraints::NoPathLimit if they give no limit.
    uint32_t PathLimit() const;

protected:
    using X509Object::X509Object;

    /// Takes the subject's name, with all of its attributes.
    void SetSubjectDN(X509DN name);
    /// \param complaint  The text of the BERBadTag for anything but a SEQUENCE.
    void DecodePublicKey(BERDecoder& decoder, std::string_view complaint);

    DataHolder& Subject() { return m_subject; }
    const DataHolder& Subject() const { return m_subject; }

private:
    DataHolder m_subject;
    X509DN m_subjectDN;
    SecureBuffer m_publicKey;
};

} // namespace ZARNBase
