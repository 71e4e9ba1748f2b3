#pragma once

namespace ZARNBase {

/// What a text decoder does with characters outside its alphabet.
enum class DecoderChecking {
    None,             ///< Base64 skips them all; hex skips white space.
    IgnoreWhitespace, ///< White space is skipped, anything else is an error.
    Full,             ///< All are errors.
};

} // namespace ZARNBase
