#pragma once

#include "Cryptography/Cipher/PBE.h"

namespace ZARNBase {

/// A new encrypting PBE for a name such as "PBE-PKCS5v20(SHA-1,AES-256/CBC)", "PBE-PKCS5v15(MD5,DES/CBC)" or
/// "PBE-PKCS12(SHA-1,TDEA-192/CBC)"; it needs NewParameters.
/// \throws std::invalid_argument, AlgorithmNotFound, InvalidAlgorithmName, std::range_error
std::unique_ptr<PBE> GetPBE(std::string_view name);

/// A new decrypting PBE for an algorithm identifier; it needs SetKey.
/// \throws AlgorithmNotFound for an OID of no scheme; DecodingError, and what GetPBE throws.
std::unique_ptr<PBE> GetPBEByOID(const ZARNBase::OID& oid, DataSource& parameters);

} // namespace ZARNBase
