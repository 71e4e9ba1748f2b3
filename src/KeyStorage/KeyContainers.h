#pragma once

#include "Cryptography/PublicKey/PublicKey.h"

#include <ZARN/Status.h>

#include <memory>

// The containers of key files and of what ICPPrivateKey hands out: PKCS #8, under the default PBE when there is a
// password. A null password counts as empty.

/// \return TransformationFailed for whatever goes wrong; `out` is then untouched.
StatusCode KeyToPKCS8(const ZARNBase::PrivateKey& key, const char* password, ZARNBase::SecureBuffer& out) noexcept;

/// \return WrongParameter for no bytes; WrongFormat for a container that cannot be read or decrypted, or that holds a
///         key of a kind that the library does not make. `key` is then untouched.
StatusCode PKCS8ToKey(std::unique_ptr<ZARNBase::PrivateKey>& key, ZARNBase::ByteSpan container,
                      const char* password) noexcept;
