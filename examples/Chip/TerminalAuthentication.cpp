/*
 * Verifies, from the chip's side, a terminal's claim to access rights, as a state machine that
 * spans several commands. Start opens a run; pairs of SetVerificationKey and VerifyCertificate
 * then carry trust from the CVCA key to a DV key and on to an inspection system's key, which
 * m_signer holds in turn. SetAuthenticationTemplate, GetChallenge and ExternalAuthenticate finally
 * check a signature made with that last key. The commands check the state flags first and leave
 * through a Refusal when they come out of order. The trust point, the curve and the advanced date
 * outlive a run.
 */
#include "TerminalAuthentication.h"

#include "Protocols.h"
#include "Tlv.h"

#include <algorithm>

namespace SampleChip {

namespace {

void Require(bool condition, uint16_t statusWord)
{
    if (!condition) throw Refusal(statusWord);
}

bool IsVerifier(Role role)
{
    return role == Role::DomesticVerifier || role == Role::ForeignVerifier;
}

} // namespace

TerminalAuthentication::TerminalAuthentication(ByteView cvcaCertificate, const std::string& currentDate)
{
    try {
        const CVCertificate certificate = ParseCertificate(SingleValue(cvcaCertificate, 0x7F21));
        Require(certificate.role == Role::RootAuthority && certificate.domain &&
                    std::ranges::equal(certificate.keyProtocol, Protocol::TerminalAuthentication),
                StatusWord::WrongData);
        const std::array<ByteView, 6>& domain = *certificate.domain;
        // The one curve of the whole chain: certificates below the trust point are decoded and
        // verified on it.
        m_curve = EllipticCurve::FromParameters(domain[0], domain[1], domain[2], domain[3], domain[4], domain[5]);
        m_trustPoint = {Bytes(certificate.holderReference.begin(), certificate.holderReference.end()),
                        m_curve->Decode(certificate.publicPoint), certificate.role, certificate.rights};
        Require(currentDate.size() == 6, StatusWord::WrongData);
        Bytes digits;
        // ParseDate gets one digit per byte: "260131" becomes 2, 6, 0, 1, 3, 1.
        for (char digit : currentDate) digits.push_back(static_cast<uint8_t>(digit - '0'));
        m_currentDate = ParseDate(digits);
    } catch (const Refusal&) {
        throw std::invalid_argument("the trust point or the date is malformed");
    }
}

void TerminalAuthentication::Start(Bytes chipIdentifier, Bytes terminalKey)
{
    Stop();
    m_running = true;
    m_chipIdentifier = std::move(chipIdentifier);
    m_terminalKey = std::move(terminalKey);
}

void TerminalAuthentication::Stop()
{
    // Leaves m_currentDate as it is, so a date learned in one run still counts in the next, and
    // leaves the identifier and the terminal's key, which ExternalAuthenticate moves out before it
    // restarts.
    m_running = false;
    m_signer.reset();
    m_selection = Selection::None;
    m_terminalSelected = false;
    m_challenge.reset();
    m_authenticated = false;
}

const TerminalAuthentication::Key& TerminalAuthentication::SelectedKey() const
{
    // Callers must have ruled out Selection::None, which would end at m_signer too; Signer is set
    // only while m_signer holds a key.
    return m_selection == Selection::TrustPoint ? m_trustPoint : *m_signer;
}

void TerminalAuthentication::SetVerificationKey(ByteView data)
{
    Require(m_running && !m_authenticated, StatusWord::ConditionsOfUseNotSatisfied);
    // Cleared before parsing, so a refused command leaves no earlier selection usable.
    m_selection = Selection::None;
    const ByteView reference = SingleValue(data, 0x83);
    if (std::ranges::equal(reference, m_trustPoint.reference)) {
        m_selection = Selection::TrustPoint;
    } else if (m_signer && std::ranges::equal(reference, m_signer->reference)) {
        m_selection = Selection::Signer;
    } else {
        throw Refusal(StatusWord::ReferencedDataNotFound);
    }
}

void TerminalAuthentication::VerifyCertificate(ByteView data)
{
    Require(m_running && !m_authenticated && m_selection != Selection::None, StatusWord::ConditionsOfUseNotSatisfied);
    const Key& signer = SelectedKey();
    // A selection serves one certificate, whether or not it verifies; the reference taken above
    // stays valid.
    m_selection = Selection::None;
    const CVCertificate certificate = ParseCertificate(data);
    Require(std::ranges::equal(certificate.authorityReference, signer.reference), StatusWord::WrongData);
    // The chain can only go CVCA to DV to inspection system; an inspection system's key signs no
    // further certificate.
    Require(signer.role == Role::RootAuthority ? IsVerifier(certificate.role)
                                               : IsVerifier(signer.role) && certificate.role == Role::InspectionSystem,
            StatusWord::WrongData);
    // Keys below the CVCA carry no domain parameters: they are the CVCA's.
    Require(!certificate.domain && std::ranges::equal(certificate.keyProtocol, Protocol::TerminalAuthentication),
            StatusWord::WrongData);
    // A certificate still passes on its expiration day itself.
    Require(m_currentDate <= certificate.expiration, StatusWord::WrongData);
    Point key = m_curve->Decode(certificate.publicPoint);
    // The date and m_signer change only below this check, so a certificate with a wrong signature
    // moves neither.
    Require(m_curve->Verify(*signer.point, Sha256(certificate.body), certificate.signature),
            StatusWord::VerificationFailed);

    // BSI TR-03110-3: a verified CVCA or DV certificate proves that its effective date has come.
    if (IsVerifier(certificate.role)) m_currentDate = std::max(m_currentDate, certificate.effective);
    // Must come before m_signer is replaced, since signer may refer to it. Rights can only shrink
    // along the chain: 0x03 from the DV and 0x01 from the inspection system give 0x01.
    const uint8_t rights = static_cast<uint8_t>(signer.rights & certificate.rights);
    m_signer = Key{Bytes(certificate.holderReference.begin(), certificate.holderReference.end()), std::move(key),
                   certificate.role, rights};
    m_terminalSelected = false;
}

void TerminalAuthentication::SetAuthenticationTemplate(ByteView data)
{
    Require(m_running && !m_authenticated, StatusWord::ConditionsOfUseNotSatisfied);
    m_terminalSelected = false;
    const ByteView reference = SingleValue(data, 0x83);
    Require(m_signer && m_signer->role == Role::InspectionSystem && std::ranges::equal(reference, m_signer->reference),
            StatusWord::ReferencedDataNotFound);
    m_terminalSelected = true;
}

Bytes TerminalAuthentication::GetChallenge()
{
    Require(m_terminalSelected && !m_authenticated, StatusWord::ConditionsOfUseNotSatisfied);
    const Secret challenge = RandomBytes(8);
    m_challenge = Bytes(challenge.begin(), challenge.end());
    return *m_challenge;
}

void TerminalAuthentication::ExternalAuthenticate(ByteView signature)
{
    Require(m_terminalSelected && m_challenge && !m_authenticated, StatusWord::ConditionsOfUseNotSatisfied);
    const Bytes message = Concatenate<Bytes>({m_chipIdentifier, *m_challenge, m_terminalKey});
    // Used up before the verdict, so a challenge never serves a second signature.
    m_challenge.reset();
    if (!m_curve->Verify(*m_signer->point, Sha256(message), signature)) {
        // Restarts with the same identifier and key but without m_signer. Start takes both by
        // value, so moving the members out and back in is sound.
        Start(std::move(m_chipIdentifier), std::move(m_terminalKey));
        throw Refusal(StatusWord::VerificationFailed);
    }
    m_authenticated = true;
}

} // namespace SampleChip
