#pragma once

#include "Common/ASN1/BERDecoder.h"
#include "Support/Hex.h"

#include <string>
#include <vector>

// The items of a BER encoding as lines "depth class type", with the content of a primitive item, once as the decoder
// reads them and once as OpenSSL does.

/// Enters every constructed item and expects each level to end where its length says.
std::vector<std::string> WalkItems(ZARNBase::BERDecoder& decoder, int depth = 0);
std::vector<std::string> WalkItems(ByteView der);

/// \throws std::runtime_error where OpenSSL refuses the bytes.
std::vector<std::string> OpenSSLItems(ByteView der);
