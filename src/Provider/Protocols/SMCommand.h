#pragma once

#include "Provider/Protocols/SecureMessaging.h"

#include <ZARN/SecureMessaging.h>

/// Wraps one command APDU into DO 87, DO 97 and DO 8E.
class SMCommand : public SecureMessaging {
public:
    using SecureMessaging::SecureMessaging;

    /// The protected APDU: class byte 0x0C, Lc and Le in the short form, or in the extended form when the data
    /// objects exceed 255 bytes.
    /// \param command  Its data must be readable for its length.
    /// \throws SMError for data objects beyond 65,535 bytes, before anything is encrypted.
    ZARNBase::SecureBuffer Protect(const APDUCommand& command);

private:
    void AppendLength(size_t length);

    ZARNBase::SecureBuffer m_objects;
};
