#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <ZARN/HostCryptoProvider.h>
#include <ZARN/Status.h>

#include <functional>

/// Keeps the host's table and handle, and reseeds the global generator from the key medium if that has random bytes.
/// \return TransformationFailed if the key medium failed; its source then stays the generator's.
StatusCode RegisterHostCryptoProvider(const HostCryptoProvider& table, uint32_t handle) noexcept;

/// The table whose transforms key files pass through; null unless one is registered with a handle other than 0.
const HostCryptoProvider* HostKeyTransforms() noexcept;

/// Hands `write` the bytes of a key file as they are to be stored: passed through the host's ProtectKeyData when a
/// table is registered with a handle other than 0 and the password is not empty, else unchanged.
/// \return TransformationFailed if the host refuses, and then `write` is not called; else what `write` answers.
StatusCode WriteKeyData(const char* password, ZARNBase::ByteSpan bytes,
                        const std::function<StatusCode(ZARNBase::ByteSpan)>& write) noexcept;

/// The bytes of a key file as they were before WriteKeyData. Frees `file` whatever happens.
/// \param out  Filled only on success.
/// \return TransformationFailed if the host refuses; OutOfMemory.
StatusCode ReadKeyData(const char* password, HostBlob& file, HostBlob& out) noexcept;
