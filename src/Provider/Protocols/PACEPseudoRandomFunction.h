#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <string_view>

/// The length of the chip's nonce s for the integrated mapping with this block cipher ("TDEA", "AES-128", "AES-192",
/// "AES-256"): 16 bytes, or 32 for the AES-192 and AES-256 suites (ICAO Doc 9303-11, 4.4.3.3.2). 0 for another
/// cipher. The terminal's nonce t is a key of the cipher, of its shortest length.
size_t IntegratedMappingNonceLength(std::string_view cipherName);

/// R(s, t) of the integrated mapping (ICAO Doc 9303-11, 4.4.3.3.2): at least `length` bytes, in whole blocks of the
/// nonce length. Each step encrypts in CBC mode with a zero IV under the first key-length bytes of its key, so that
/// AES-192 takes 24 of its 32 bytes.
/// \param cipherName  as IntegratedMappingNonceLength takes it.
/// \return  empty unless s has the nonce length and t the key length of the cipher
/// \throws ZARNBase::AlgorithmNotFound if the cipher cannot be made
ZARNBase::SecureBuffer PACEPseudoRandomFunction(std::string_view cipherName, ZARNBase::ByteSpan s, ZARNBase::ByteSpan t,
                                                size_t length);
