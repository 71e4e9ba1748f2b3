#pragma once

#include "TestDrives.h"

#include <string>
#include <vector>

/// The password of the drives' performers in the tests of drive files.
inline const char* const DrivePassword = "performer's password";

/// A key file as the library writes it, and the hex of the key's public part as GetKeyInfo gives it.
struct KeyFile {
    ByteVector bytes;
    std::string publicKey;
};

/// A new Brainpool P-256 key, encrypted under the password.
KeyFile MakeKeyFile(const char* password);

/// The public key of the stored key of the name on the drive, loaded under the password, or "none".
std::string StoredKey(const char* drive, const char* password, const std::string& name);

/// The names that the performer lists, ending with "status <code>" where the listing fails.
std::vector<std::string> KeyNames(ICPPerformer* performer);
