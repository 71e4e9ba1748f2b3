/*
 * Derives the encryption key and the MAC key from the shared secret, one call for each, with only
 * the counter differing. Version 2 also mixes in the nonce.
 */
#include "Provider/Protocols/CASessionKeys.h"

#include "Provider/Protocols/EACKeyDerivation.h"

#include <stdexcept>

namespace {

CASessionKeys Derive(CAParameters& parameters, ZARNBase::ByteSpan secret, ZARNBase::ByteSpan nonce)
{
    const std::string hash = parameters.KeyAgreementSpec().Arg(0);
    const size_t keyLength = parameters.SessionKeyLength();
    ZARNBase::SecureBuffer input(secret);
    // Version 1 passes an empty nonce, so its input is the secret alone.
    input.Append(nonce);
    return {DeriveEACKey(hash, keyLength, input, KeyDerivationCounter::Encryption),
            DeriveEACKey(hash, keyLength, input, KeyDerivationCounter::MAC)};
}

} // namespace

CASessionKeys DeriveCASessionKeysV1(CAParameters& parameters, ZARNBase::ByteSpan secret)
{
    return Derive(parameters, secret, {});
}

CASessionKeys DeriveCASessionKeysV2(CAParameters& parameters, ZARNBase::ByteSpan secret, ZARNBase::ByteSpan nonce)
{
    if (nonce.size() < CANonceLength) throw std::invalid_argument("CA - the nonce is shorter than 8 bytes");
    // A longer nonce is cut: of 16 bytes, the first 8 count.
    return Derive(parameters, secret, nonce.first(CANonceLength));
}
