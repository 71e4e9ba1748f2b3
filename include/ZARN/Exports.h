#pragma once

#include <ZARN/HostCryptoProvider.h>
#include <ZARN/Status.h>

// The five functions that the library exports, under these names and with the ordinals 1 to 5.
// ZARNInitialize, ZARNFinalize and ZARNSetHostCryptoProvider must not run while another thread uses the library.

class IZARN;

extern "C" {

/// Takes back one ZARNInitialize; the last one ends the IZARN object. Always answers Ok.
StatusCode ZARN_CALL ZARNFinalize();

/// Describes the provider, in Windows-1251. Needs no initialisation. Each output may be null, and is filled otherwise.
/// \param kind       8 bytes: "Program".
/// \param shortText  26 bytes.
/// \param longText   68 bytes.
/// \param number     The provider's number, 4279.
/// \return WrongParameter if all four are null.
StatusCode ZARN_CALL ZARNGetDescription(char* kind, char* shortText, char* longText, int32_t* number);

/// The top-level interface, valid until the last ZARNFinalize.
/// \return NotInitialized before ZARNInitialize; WrongParameter for a null `out`.
StatusCode ZARN_CALL ZARNGetInterface(IZARN** out);

/// May be called again; each success needs its ZARNFinalize.
/// \return CreationFailed if the library did not come up when it was loaded, as after a failed self test.
StatusCode ZARN_CALL ZARNInitialize();

/// Registers the host's key medium, in the place of an earlier one, until the library is unloaded. If the medium has
/// random bytes, the library's generator is reseeded from it.
/// \param table   Kept, not copied: see HostCryptoProvider.
/// \param handle  Other than 0 to have key files pass through the table's transforms.
/// \return WrongParameter for a null table; TransformationFailed if reseeding failed, and the table stays registered.
StatusCode ZARN_CALL ZARNSetHostCryptoProvider(const HostCryptoProvider* table, uint32_t handle);
}
