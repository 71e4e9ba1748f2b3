#pragma once

namespace Platform {

/// Whether an upper-case letter names a removable drive.
/// On POSIX drive X is the folder $ZARN_DRIVES/X (by default /media/zarn/X), and is present when that exists.
bool IsRemovableDrive(char letter);

} // namespace Platform
