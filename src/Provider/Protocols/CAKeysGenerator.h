/*
 * Declares the generator of key pairs, which holds one pair between Generate and GetKeys.
 */
#pragma once

#include "Cryptography/PublicKey/PublicKey.h"
#include "Provider/Entity.h"

#include <ZARN/ICAKeysGenerator.h>

#include <memory>

class CAKeysGenerator final : public Entity<ICAKeysGenerator> {
public:
    StatusCode ZARN_CALL Generate(int32_t keyParametersId) override;
    StatusCode ZARN_CALL GetKeys(HostBlob* privateValue, HostBlob* publicKey) override;

private:
    /* Null until Generate succeeds; GetKeys leaves it in place. */
    std::unique_ptr<ZARNBase::PrivateKey> m_keyPair;
};
