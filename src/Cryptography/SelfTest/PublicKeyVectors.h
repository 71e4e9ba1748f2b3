#pragma once

#include <span>
#include <string_view>

// The known answers of the public-key self tests. Names and messages are text, everything else is hex. Signatures are
// plain, and a nonce is as long as the order of its group. These keys protect nothing.

namespace ZARNBase {

struct RSAVector {
    std::string_view encoding, e, p, q, message, signature;
};

struct DSAVector {
    std::string_view encoding, p, q, g, x, message, nonce, signature;
};

struct ECDSAVector {
    std::string_view encoding, curve, d, message, nonce, signature;
};

struct DHVector {
    std::string_view derivation, p, g, x, peerValue, key;
    size_t keyLength;
};

struct ECDHVector {
    std::string_view derivation, curve, d, peerPoint, key;
};

extern const std::span<const RSAVector> RSAVectors;
extern const std::span<const DSAVector> DSAVectors;
extern const std::span<const DHVector> DHVectors;
// The first of each of these runs at every start.
extern const std::span<const ECDSAVector> ECDSAVectors;
extern const std::span<const ECDHVector> ECDHVectors;

} // namespace ZARNBase
