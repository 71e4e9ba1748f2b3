#pragma once

#include "Common/Algorithms/MessageAuthenticationCode.h"
#include "Common/Runtime/SecureBuffer.h"

#include <memory>
#include <stdexcept>
#include <string_view>

struct APDUCommand;
struct APDUResponse;

/// The algorithms and keys of one secure channel (ICAO Doc 9303-11, section 9.8).
struct SMSuite {
    std::string_view cipher;      ///< Encrypts the data, with the padding 0x80 00..
    std::string_view blockCipher; ///< Makes the IV from the counter, when `counterIV`.
    std::string_view mac;         ///< Over input that is already padded.
    size_t blockSize;
    bool counterIV; ///< The IV is the counter encrypted under KSenc (AES); otherwise zeros.
};

/// What the formatters of commands and responses share: the keys, the counter for one call, and the IV it gives.
class SecureMessaging {
public:
    class SMError : public std::runtime_error {
    public:
        explicit SMError(std::string_view text);
    };

    /// Keeps views of the keys and of the counter, which must outlive it.
    /// \throws AlgorithmNotFound, InvalidKeyLength
    SecureMessaging(const SMSuite& suite, ZARNBase::ByteSpan ksEnc, ZARNBase::ByteSpan ksMac,
                    ZARNBase::ByteSpan counter);
    virtual ~SecureMessaging() = default;

protected:
    /// The MAC of the counter and `message`, padded; its first 8 bytes.
    ZARNBase::SecureBuffer Authenticate(ZARNBase::ByteSpan message);
    ZARNBase::SecureBuffer Encrypt(ZARNBase::ByteSpan data) const;
    /// \throws for a cryptogram that is no whole number of blocks, or is badly padded
    ZARNBase::SecureBuffer Decrypt(ZARNBase::ByteSpan cryptogram) const;

    size_t BlockSize() const { return m_suite.blockSize; }

private:
    const SMSuite& m_suite;
    ZARNBase::ByteSpan m_ksEnc;
    ZARNBase::ByteSpan m_counter;
    ZARNBase::SecureBuffer m_iv;
    std::unique_ptr<ZARNBase::MessageAuthenticationCode> m_mac;
};

/// The MAC is 8 bytes with every suite.
inline constexpr size_t SMMACLength = 8;

/// Appends the padding 0x80 00.. up to the next block boundary: a whole block when `bytes` already ends on one.
void AppendSMPadding(ZARNBase::SecureBuffer& bytes, size_t blockSize);
