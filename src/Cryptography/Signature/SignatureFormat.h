#pragma once

#include <cstdint>

namespace ZARNBase {

enum class SignatureFormat : int32_t {
    Plain = 0, ///< The signature's integers one after the other, each of fixed length.
    DER = 1,   ///< A SEQUENCE of INTEGERs; for DSA and ECDSA.
};

} // namespace ZARNBase
