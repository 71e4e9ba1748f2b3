#pragma once

#include "Provider/Entity.h"
#include "Provider/Protocols/SMCommand.h"
#include "Provider/Protocols/SMResponse.h"

/// What BACSecureMessaging and EACSecureMessaging share: the checks of a call, the counter step, and the formatters.
template <class Interface>
class SecureMessagingEntity : public Entity<Interface> {
public:
    StatusCode ZARN_CALL ProtectCommand(const APDUCommand* command, HostBlob* protectedCommand) final
    {
        if (!command || !protectedCommand) return Status::WrongParameter;
        if (command->dataLength && *command->dataLength != 0 && !command->data) return Status::WrongParameter;
        if (const StatusCode status = Advance(); status != Status::Ok) return status;
        return Guarded(Status::TransformationFailed, [&] {
            SMCommand formatter(Suite(), m_ksEnc, m_ksMac, Counter());
            const auto apdu = formatter.Protect(*command);
            return SecureBufferToHostBlob(apdu, *protectedCommand) ? Status::Ok : Status::TransformationFailed;
        });
    }

    StatusCode ZARN_CALL UnprotectResponse(const APDUResponse* response, HostBlob* data, uint32_t* statusWord) final
    {
        if (!response || !response->body || !data || !statusWord) return Status::WrongParameter;
        if (const StatusCode status = Advance(); status != Status::Ok) return status;
        return Guarded(Status::TransformationFailed, [&] {
            SMResponse formatter(Suite(), m_ksEnc, m_ksMac, Counter());
            formatter.Unprotect(*response);
            *statusWord = response->statusWord;
            const auto found = formatter.ProtectedStatusWord();
            if (found && *found != response->statusWord) return Status::WrongFormat;
            if (formatter.Data() && !SecureBufferToHostBlob(*formatter.Data(), *data)) {
                return Status::TransformationFailed;
            }
            return Status::Ok;
        });
    }

protected:
    /// Ok once the keys are set, the counter set and advanced.
    virtual StatusCode Advance() = 0;
    virtual const SMSuite& Suite() const = 0;
    virtual ZARNBase::ByteSpan Counter() const = 0;

    ZARNBase::SecureBuffer m_ksEnc;
    ZARNBase::SecureBuffer m_ksMac;
};
