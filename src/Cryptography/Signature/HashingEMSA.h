#pragma once

#include "Common/Algorithms/HashFunction.h"
#include "Cryptography/Signature/EMSA.h"

namespace ZARNBase {

/// An encoding whose raw data is the digest of the message.
class HashingEMSA : public EMSA {
public:
    explicit HashingEMSA(std::unique_ptr<HashFunction> hash) : m_hash(std::move(hash)) {}

    void Update(ByteSpan bytes) final { m_hash->Update(bytes); }
    SecureBuffer RawData() final { return m_hash->Final(); }

protected:
    HashFunction& Hash() const { return *m_hash; }
    bool IsDigest(ByteSpan raw) const { return raw.size() == m_hash->OutputLength(); }

private:
    std::unique_ptr<HashFunction> m_hash;
};

} // namespace ZARNBase
