#pragma once

#include <span>
#include <string_view>

// The known answers of the symmetric self tests, in upper-case hex. Where a vector has no standard, its expected
// values come from OpenSSL, or for GOST 28147-89 and the generator from a separate model of the standards.
// These keys protect nothing.

namespace ZARNBase {

struct CipherModeVector {
    std::string_view cipher, key, iv, input, ecb, cbc, cfb, ofb;
};

struct HashVector {
    std::string_view hash, input, output;
};

struct MACVector {
    std::string_view mac, input, output, key;
};

/// `time` is the little-endian form of the generator's clock reading.
struct PRNGVector {
    std::string_view cipher, key, seed, time, output;
};

extern const std::span<const CipherModeVector> CipherModeVectors;
extern const std::span<const HashVector> HashVectors;
extern const std::span<const MACVector> MACVectors;
extern const std::span<const PRNGVector> PRNGVectors;

} // namespace ZARNBase
