#pragma once

#include "Support/Host.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

/// The removable drives E: and G: of the tests, empty at the start of each test, and H:, which is not there.
class TestDrives : public testing::Test {
public:
    /// Where the test itself reads and writes a file in a drive's root folder.
    std::string FileOf(char drive, const std::string& name) const;
    /// The names of the files in a drive's root folder, in ascending order.
    std::vector<std::string> FilesOf(char drive) const;

protected:
    TestDrives();
    ~TestDrives() override;

private:
    void Empty() const;

    std::string m_root;
};

/// A performer for a drive, logged in unless the password is empty.
Handle<ICPPerformer> PerformerFor(const char* drive, const char* password = "");

/// A host's crypto provider whose transforms prefix the bytes with "HOST" and invert them, registered with a handle
/// other than 0 while the object lives.
class TestHostTransform {
public:
    TestHostTransform();
    ~TestHostTransform();

    /// The n-th call of ProtectKeyData from now, counting from 1, fails; 0 for none.
    static inline int failProtectAt = 0;
    /// UnprotectKeyData gives no bytes.
    static inline bool unprotectEmpty = false;
    static inline int protectCalls = 0;
    static inline int freed = 0;

    static ByteVector Protect(ByteView bytes);
};
