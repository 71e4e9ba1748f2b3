#pragma once

#include "Common/ASN1/OID.h"
#include "Common/Algorithms/BlockCipher.h"
#include "Common/Algorithms/CipherDirection.h"
#include "Common/Algorithms/HashFunction.h"
#include "Common/Pipes/Channel.h"
#include "Common/Runtime/RandomNumberGenerator.h"

namespace ZARNBase {

class BERDecoder;

/// Password-based encryption: CBC with PKCS #7 padding under a key (and for some schemes an IV) derived from a
/// passphrase, a salt and an iteration count, as a processor.
///
/// To encrypt: NewParameters, SetKey, then EncodeParameters and OID for the algorithm identifier, and messages. To
/// decrypt: GetPBEByOID, which decodes the parameters, then SetKey and messages. Each message starts CBC afresh from
/// the key and the IV. A wrong passphrase shows only as a DecodingError at EndMessage, or as garbage.
class PBE : public Processor {
public:
    /// Reads the current parameters.
    virtual void SetKey(std::string_view passphrase) = 0;
    /// A fresh salt (and IV), and 10000 iterations.
    virtual void NewParameters(RandomNumberGenerator& rng) = 0;
    /// The DER parameters of the algorithm identifier.
    virtual SecureBuffer EncodeParameters() const = 0;
    /// \throws DecodingError
    virtual void DecodeParameters(DataSource& source) = 0;
    /// The algorithm identifier's.
    virtual ZARNBase::OID OID() const = 0;

    /// \throws InvalidKeyLength or InvalidIVLength for a key or IV that does not suit the cipher, such as the empty key
    /// before SetKey.
    void BeginMessage() final;
    void Write(ByteSpan bytes) final;
    /// \throws DecodingError for a ciphertext that does not unpad, which a wrong passphrase gives.
    void EndMessage() final;

protected:
    static constexpr uint32_t NewIterations = 10000;
    /// More than a thousand times what files are written with: a count from a damaged or hostile file could otherwise
    /// keep the caller busy for hours.
    static constexpr uint32_t MostIterations = 10'000'000;

    /// \throws DecodingError "PBE - iteration count is out of range" for 0 or more than MostIterations.
    static void CheckIterations(uint32_t iterations);
    /// The next item, an iteration count or a key length, which RFC 8018 writes as INTEGER (1..MAX).
    /// \throws DecodingError for a negative number or one above 32 bits; 0 is the caller's to refuse.
    static uint32_t DecodeCount(BERDecoder& decoder);

    PBE(CipherDirection direction, std::unique_ptr<BlockCipher> cipher, std::unique_ptr<HashFunction> hash)
        : m_direction(direction), m_cipher(std::move(cipher)), m_hash(std::move(hash))
    {
    }

    /// Sends what the inner channel holds; unless `all`, only once there is a little.
    void ForwardOutput(bool all);

    /// SEQUENCE { salt OCTET STRING, iterationCount INTEGER }, as PBES1 (RFC 8018, A.3) and PKCS #12 (RFC 7292,
    /// appendix C) have it.
    SecureBuffer EncodeSaltAndIterations() const;
    void DecodeSaltAndIterations(DataSource& source);

    CipherDirection m_direction;
    std::unique_ptr<BlockCipher> m_cipher; // Cloned for each message.
    std::unique_ptr<HashFunction> m_hash;  // Cloned for each derivation.
    SecureBuffer m_salt;
    SecureBuffer m_key;
    SecureBuffer m_iv;
    uint32_t m_iterations = 0;

private:
    Channel m_channel; // Holds the CBC processor during a message.
};

} // namespace ZARNBase
