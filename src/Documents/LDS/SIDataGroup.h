#pragma once

#include "Certificates/SecurityInfos.h"
#include "Provider/Entity.h"

#include <ZARN/ISIDataGroup.h>

#include <memory>

/// Not an Entity<ISIDataGroup>: its interface names the slot of Destroy itself, because Clear follows that slot.
class SIDataGroup final : public ISIDataGroup {
public:
    SIDataGroup() = default;
    SIDataGroup(const SIDataGroup&) = delete;
    SIDataGroup& operator=(const SIDataGroup&) = delete;
    ~SIDataGroup() = default;

    void ZARN_CALL Release() override { Destroy(FreeTheMemory); }
    IZARN* ZARN_CALL GetProvider() override { return CurrentProvider(); }
    void ZARN_CALL Destroy(uint32_t flags) override;

    StatusCode ZARN_CALL Decode(const HostBlob* in) override;
    StatusCode ZARN_CALL GetCount(uint32_t kind, uint32_t* count) override;
    StatusCode ZARN_CALL GetChipAuthenticationInfo(uint32_t index, char* protocol, int32_t* version,
                                                   int32_t* keyID) override;
    StatusCode ZARN_CALL GetTerminalAuthenticationInfo(uint32_t index, char* protocol, int32_t* version,
                                                       int32_t* fileID, int32_t* shortFileID) override;
    StatusCode ZARN_CALL GetChipAuthenticationPublicKey(uint32_t index, char* protocol, HostBlob* publicKey,
                                                        HostBlob* parameters, int32_t* keyID) override;
    StatusCode ZARN_CALL GetPACEInfo(uint32_t index, char* protocol, int32_t* version, int32_t* parameterID,
                                     char* parametersName) override;
    void ZARN_CALL Clear() override { m_infos.reset(); }

private:
    /// The index-th info of a kind, or null with the status of its absence.
    template <class Info>
    const Info* Find(uint32_t index, StatusCode& status) const;

    std::unique_ptr<ZARNBase::TRSecurityInfos> m_infos; // Null until a Decode succeeds.
};
