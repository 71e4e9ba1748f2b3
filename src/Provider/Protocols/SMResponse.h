#pragma once

#include "Provider/Protocols/SecureMessaging.h"

#include <ZARN/SecureMessaging.h>

#include <optional>

/// Checks and decrypts one protected response: an optional DO 87 or DO 85, an optional DO 99, then DO 8E.
class SMResponse : public SecureMessaging {
public:
    using SecureMessaging::SecureMessaging;

    /// Reads the body by the lengths of its data objects, each range only after the platform says it is readable,
    /// and decrypts only once the MAC is right.
    /// \throws SMError for a wrong MAC, a malformed body, or one that runs into memory that cannot be read
    void Unprotect(const APDUResponse& response);

    /// Present when the body carries a cryptogram.
    const std::optional<ZARNBase::SecureBuffer>& Data() const { return m_data; }
    /// The status word of DO 99, when there is one.
    std::optional<uint16_t> ProtectedStatusWord() const { return m_statusWord; }

private:
    std::optional<ZARNBase::SecureBuffer> m_data;
    std::optional<uint16_t> m_statusWord;
};
