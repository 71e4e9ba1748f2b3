/*
 * Turns a key seed, given directly or hashed from the MRZ, into the two document keys and places
 * them in the authenticator. The host then runs the exchange on the object from GetAuthenticator.
 * GetSessionKeys and GetSendSequenceCounter read their results from that object's state, so the
 * first needs an accepted response and the second only a built authentication.
 */
#include "Provider/Protocols/BAC.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/HashFunction.h"
#include "Provider/Protocols/BACKeys.h"

#include <algorithm>

using namespace ZARNBase;

namespace {

/// Both keys of a seed into new blobs; one filled before a failure stays filled.
StatusCode HandOutKeys(ByteSpan seed, HostBlob& kEnc, HostBlob& kMac)
{
    return Guarded(Status::TransformationFailed, [&] {
        if (const StatusCode status = HandOut(DeriveBACKey(seed, BACEncryptionCounter), kEnc); status != Status::Ok) {
            return status;
        }
        return HandOut(DeriveBACKey(seed, BACMACCounter), kMac);
    });
}

} // namespace

StatusCode BAC::SetKeySeed(const uint8_t* seed)
{
    if (!seed) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        SecureBuffer copy(ByteSpan(seed, BACKeyLength));
        // The keys are derived before anything is replaced, so a failed derivation leaves the
        // earlier keys and seed in place.
        m_authenticator.SetKeys(DeriveBACKey(copy, BACEncryptionCounter), DeriveBACKey(copy, BACMACCounter));
        m_keySeed.Swap(copy);
        return Status::Ok;
    });
}

StatusCode BAC::SetMRZInformation(const uint8_t* mrzInformation, uint32_t length)
{
    if (!mrzInformation || length == 0) return Status::WrongParameter;
    SecureBuffer seed;
    const StatusCode hashed = Guarded(Status::TransformationFailed, [&] {
        seed = GetHashFunction("SHA-1")->Process({mrzInformation, length});
        return Status::Ok;
    });
    // SHA-1 gives 20 bytes, of which SetKeySeed reads the first 16.
    return hashed != Status::Ok ? hashed : SetKeySeed(seed.data());
}

StatusCode BAC::DeriveKeys(const uint8_t* seed, HostBlob* kEnc, HostBlob* kMac)
{
    if (!seed || !kEnc || !kMac) return Status::WrongParameter;
    return HandOutKeys({seed, BACKeyLength}, *kEnc, *kMac);
}

StatusCode BAC::GetSessionKeys(HostBlob* ksEnc, HostBlob* ksMac)
{
    if (!ksEnc || !ksMac) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        const SecureBuffer seed = m_authenticator.SessionKeySeed();
        // The seed is empty until CheckResponse has accepted a response.
        if (seed.empty()) return Status::WrongState;
        const StatusCode status = HandOutKeys(seed, *ksEnc, *ksMac);
        // Any failure to hand out the keys becomes one status here, whereas DeriveKeys passes it
        // on unchanged.
        return status == Status::Ok ? status : Status::TransformationFailed;
    });
}

StatusCode BAC::GetSendSequenceCounter(uint8_t* out)
{
    if (!out) return Status::WrongParameter;
    // The counter itself is computed without a check of state, so the check has to stand here.
    if (!m_authenticator.HasChallenges()) return Status::WrongState;
    std::ranges::copy(m_authenticator.SendSequenceCounter(), out);
    return Status::Ok;
}

// Hands out a pointer to a member, valid no longer than this object.
StatusCode BAC::GetAuthenticator(IBACAuthenticator** out)
{
    if (!out) return Status::WrongParameter;
    *out = &m_authenticator;
    return Status::Ok;
}
