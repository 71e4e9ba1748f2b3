/*
 * Carries out the terminal's half of the exchange in two steps. BuildAuthentication encrypts and
 * MACs the challenges and the terminal's key material and remembers them; CheckResponse tests the
 * chip's answer against them and keeps the chip's key material. m_built and m_checked record how
 * far the run has come and gate what may be read. SetKeys has to come first, since both steps use
 * its keys.
 */
#include "Provider/Protocols/BACAuthenticator.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Pipes/Channel.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/SerializedPRNG.h"
#include "Cryptography/Cipher/CipherFactory.h"
#include "Provider/Protocols/SecureMessaging.h"

#include <algorithm>

using namespace ZARNBase;

namespace {

constexpr std::string_view AuthenticationCipher = "TDEA/CBC/NoPadding";
constexpr std::string_view AuthenticationMAC = "X919-MAC(DES)";
constexpr size_t DESBlockSize = 8;
// Two challenges of 8 bytes and 16 bytes of key material. That is four whole DES blocks, so the
// cipher needs no padding.
constexpr size_t CryptogramLength = 32;

SecureBuffer Transform(ByteSpan key, ByteSpan in, CipherDirection direction)
{
    return RunThroughChannel(GetKeyedCipherProcessor(AuthenticationCipher, key, {}, direction), in);
}

// The MAC covers the ciphertext, not the plaintext. The padding is added to a copy, as the
// cryptogram is only a view.
SecureBuffer MACOf(ByteSpan key, ByteSpan cryptogram)
{
    SecureBuffer input(cryptogram);
    AppendSMPadding(input, DESBlockSize);
    const auto mac = GetMAC(AuthenticationMAC);
    mac->SetKey(key);
    return mac->Process(input);
}

} // namespace

// The former keys leave with the parameters after the swap.
void BACAuthenticator::SetKeys(SecureBuffer kEnc, SecureBuffer kMac)
{
    m_kEnc.Swap(kEnc);
    m_kMac.Swap(kMac);
}

StatusCode BACAuthenticator::BuildAuthentication(const uint8_t* rndIcc, const uint8_t* rndIfd, const uint8_t* kIfd,
                                                 uint8_t* out)
{
    // The last test is true when just one of the two is null: the host gives both its challenge
    // and its key material, or neither.
    if (!rndIcc || !out || !rndIfd != !kIfd) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        SecureArray<uint8_t, 8> ownRndIfd;
        SecureArray<uint8_t, 16> ownKIfd;
        if (rndIfd) {
            std::copy_n(rndIfd, ownRndIfd.size(), ownRndIfd.begin());
            std::copy_n(kIfd, ownKIfd.size(), ownKIfd.begin());
        } else {
            // Without values from the host, fresh random ones are drawn for each run.
            GlobalState().GlobalRNG().Randomize(ownRndIfd);
            GlobalState().GlobalRNG().Randomize(ownKIfd);
        }
        const SecureBuffer plain = Concatenate({ownRndIfd, ByteSpan(rndIcc, 8), ownKIfd});
        const SecureBuffer cryptogram = Transform(m_kEnc, plain, CipherDirection::Encrypt);
        const SecureBuffer mac = MACOf(m_kMac, cryptogram);

        std::ranges::copy(cryptogram, out);
        std::copy_n(mac.begin(), SMMACLength, out + CryptogramLength);
        // The run is recorded only after the cryptography has succeeded, so an exception there
        // leaves the earlier run as it was.
        m_rndIfd = ownRndIfd;
        std::copy_n(rndIcc, m_rndIcc.size(), m_rndIcc.begin());
        m_kIfd = ownKIfd;
        m_built = true;
        // K.ICC belongs to the run before: joined with this K.IFD it would be a key seed of no run.
        m_checked = false;
        return Status::Ok;
    });
}

StatusCode BACAuthenticator::CheckResponse(const uint8_t* response, uint8_t* keySeed)
{
    if (!response || !keySeed) return Status::WrongParameter;
    if (!m_built) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        const ByteSpan cryptogram(response, CryptogramLength);
        const ByteSpan mac(response + CryptogramLength, SMMACLength);
        // The MAC is checked before decryption, so an altered response never reaches the cipher.
        if (!BuffersEqual(MACOf(m_kMac, cryptogram), mac)) return Status::TransformationFailed;

        const SecureBuffer plain = Transform(m_kEnc, cryptogram, CipherDirection::Decrypt);
        // The plaintext is RND.ICC, RND.IFD, K.ICC at offsets 0, 8 and 16. Finding our own
        // challenge in the middle ties the answer to this run.
        if (!BuffersEqual(ByteSpan(plain).subspan(8, 8), m_rndIfd)) return Status::TransformationFailed;

        std::copy_n(plain.begin() + 16, m_kIcc.size(), m_kIcc.begin());
        // Must precede the next call, which gives an empty seed while the flag is false.
        m_checked = true;
        const SecureBuffer seed = SessionKeySeed();
        std::ranges::copy(seed, keySeed);
        return Status::Ok;
    });
}

// The seed is K.IFD XOR K.ICC, so neither side determines it alone.
SecureBuffer BACAuthenticator::SessionKeySeed() const
{
    if (!m_checked) return {};
    SecureBuffer seed(m_kIfd);
    XorBuffers(seed, m_kIcc);
    return seed;
}

// RND.ICC 01 to 08 and RND.IFD 11 to 18 (hex) give 05 06 07 08 15 16 17 18. Callers ask
// HasChallenges first.
std::array<uint8_t, 8> BACAuthenticator::SendSequenceCounter() const
{
    std::array<uint8_t, 8> counter{};
    std::copy_n(m_rndIcc.begin() + 4, 4, counter.begin());
    std::copy_n(m_rndIfd.begin() + 4, 4, counter.begin() + 4);
    return counter;
}
