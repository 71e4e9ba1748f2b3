/*
 * Declares the security object entity, which is either being built through m_encoder or read
 * through m_reader. Forget ends both uses.
 */
#pragma once

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Provider/Entity.h"

#include <ZARN/ILDSSecurityObject.h>

#include <memory>
#include <optional>

class LDSSecurityObject final : public Entity<ILDSSecurityObject> {
public:
    LDSSecurityObject() : m_encoder(std::make_unique<ZARNBase::DEREncoder>()) {}

    StatusCode ZARN_CALL Clear() override;
    StatusCode ZARN_CALL Begin(uint32_t hashAlgorithm) override;
    StatusCode ZARN_CALL AddDataGroup(const HostBlob* dataGroup, uint32_t number) override;
    StatusCode ZARN_CALL Encode(HostBlob* out) override;
    StatusCode ZARN_CALL Decode(const HostBlob* in) override;
    StatusCode ZARN_CALL GetHashAlgorithm(uint32_t* hashAlgorithm) override;
    StatusCode ZARN_CALL GetNextDataGroupHash(uint32_t* number, HostBlob* hash) override;

private:
    void Forget() noexcept;

    uint32_t m_hashAlgorithm = 0; // 0 until Begin.
    // Null after Encode and Decode. Being set does not mean that an object is begun, since the
    // constructor and Clear create it too; m_hashAlgorithm tells that.
    std::unique_ptr<ZARNBase::DEREncoder> m_encoder;
    // Inside the object after Decode, inside the list of hashes after GetHashAlgorithm.
    std::optional<ZARNBase::BERDecoder> m_reader;
};
