#pragma once

#include <ZARN/HostCryptoProvider.h>
#include <ZARN/Status.h>

/// Keeps the host's table and handle, and reseeds the global generator from the key medium if that has random bytes.
StatusCode RegisterHostCryptoProvider(const HostCryptoProvider& table, uint32_t handle) noexcept;

/// The table whose transforms key files pass through; null unless one is registered with a handle other than 0.
const HostCryptoProvider* HostKeyTransforms() noexcept;
