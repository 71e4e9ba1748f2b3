/*
 * Checks a terminal's cryptogram against a stored challenge under two keys derived from the MRZ
 * text, then derives the session keys from random halves of both sides. Each ExternalAuthenticate
 * needs its own GetChallenge before it.
 */
#include "BasicAccessControl.h"

namespace SampleChip {

namespace {

constexpr uint32_t EncryptionCounter = 1;
constexpr uint32_t MacCounter = 2;

} // namespace

BasicAccessControl::BasicAccessControl(const std::string& mrzInformation)
{
    const Bytes digest = Sha1({reinterpret_cast<const uint8_t*>(mrzInformation.data()), mrzInformation.size()});
    const Secret seed(digest.begin(), digest.begin() + 16);
    m_kEnc = DeriveKey(seed, EncryptionCounter);
    m_kMac = DeriveKey(seed, MacCounter);
}

Bytes BasicAccessControl::GetChallenge()
{
    m_challenge = RandomBytes(8);
    return Bytes(m_challenge->begin(), m_challenge->end());
}

BasicAccessControl::Outcome BasicAccessControl::ExternalAuthenticate(ByteView cryptogram)
{
    if (!m_challenge) throw Refusal(StatusWord::ConditionsOfUseNotSatisfied);
    const Secret rndIcc = std::move(*m_challenge);
    // Moving from the optional leaves it engaged; the reset makes a second call fail at the check
    // above, even after a refusal below.
    m_challenge.reset();
    if (cryptogram.size() != 40) throw Refusal(StatusWord::WrongLength);

    const ByteView encrypted = cryptogram.first(32);
    // The MAC covers the ciphertext and is checked before anything is decrypted. Pad adds at least
    // one byte, so the 32 bytes become 40.
    if (!ConstantTimeEqual(Mac(Cipher::TripleDES, m_kMac, Pad(encrypted, 8)), cryptogram.subspan(32)))
        throw Refusal(StatusWord::VerificationFailed);
    const Bytes zero(8, 0);
    const Secret s = Decrypt(Cipher::TripleDES, m_kEnc, zero, encrypted); // RND.IFD || RND.ICC || K.IFD
    const ByteView plain(s);
    if (!ConstantTimeEqual(plain.subspan(8, 8), rndIcc)) throw Refusal(StatusWord::VerificationFailed);
    const ByteView rndIfd = plain.first(8);
    const ByteView kIfd = plain.subspan(16);

    const Secret kIcc = RandomBytes(16);
    const Bytes answer = Encrypt(Cipher::TripleDES, m_kEnc, zero, Concatenate<Secret>({rndIcc, rndIfd, kIcc}));
    Secret seed(16);
    // Both halves enter the seed, so neither side settles the session keys alone.
    for (size_t i = 0; i < seed.size(); ++i) seed[i] = kIfd[i] ^ kIcc[i];
    // The channel's last argument is the last four bytes of each nonce, the chip's first.
    Outcome outcome{Concatenate<Bytes>({answer, Mac(Cipher::TripleDES, m_kMac, Pad(answer, 8))}),
                    SecureChannel(Cipher::TripleDES, DeriveKey(seed, EncryptionCounter), DeriveKey(seed, MacCounter),
                                  Concatenate<Secret>({ByteView(rndIcc).subspan(4), rndIfd.subspan(4)}))};
    return outcome;
}

} // namespace SampleChip
