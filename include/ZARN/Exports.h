#pragma once

#include <ZARN/HostCryptoProvider.h>
#include <ZARN/Status.h>

// The five functions that the library exports, under these names and with the ordinals 1 to 5.
// ZARNInitialize, ZARNFinalize and ZARNSetHostCryptoProvider must not run while another thread uses the library.

class IZARN;

extern "C" {

/// Takes back one ZARNInitialize; the last one ends the IZARN object. Always answers Ok.
StatusCode ZARN_CALL ZARNFinalize();

/// Describes the provider, in Windows-1251. Needs no initialisation. All but one of the outputs may be null.
/// \param kind       8 bytes.
/// \param shortText  26 bytes.
/// \param longText   68 bytes.
StatusCode ZARN_CALL ZARNGetDescription(char* kind, char* shortText, char* longText, int32_t* number);

/// \return NotInitialized before ZARNInitialize.
StatusCode ZARN_CALL ZARNGetInterface(IZARN** out);

/// May be called again; each success needs its ZARNFinalize.
/// \return CreationFailed if the library did not come up when it was loaded, as after a failed self test.
StatusCode ZARN_CALL ZARNInitialize();

/// Registers the host's key medium, in the place of an earlier one, until the library is unloaded. If the medium has
/// random bytes, the library's generator is reseeded from it.
/// \param handle  Other than 0 to have key files pass through the table's transforms.
/// \return TransformationFailed if reseeding failed; the table stays registered.
StatusCode ZARN_CALL ZARNSetHostCryptoProvider(const HostCryptoProvider* table, uint32_t handle);
}
