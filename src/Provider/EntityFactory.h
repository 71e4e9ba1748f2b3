#pragma once

#include <ZARN/IZARN.h>

// What the top-level interface needs of the entities, whose layers it cannot include.

/// \return WrongParameter for an unknown code; CreationFailed.
StatusCode MakeEntity(EntityTypeCode code, IZARNEntity*& out) noexcept;

/// \return CreationFailed.
StatusCode MakePerformer(const char* drive, ICPPerformer*& out) noexcept;

/// Writes the drive's letter, a colon and a terminator. \return False past the last drive.
bool FindRemovableDrive(uint32_t index, char* out);
