#include "Provider/Protocols/SecureMessaging.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/BlockCipher.h"
#include "Common/Pipes/Channel.h"
#include "Cryptography/Cipher/CipherFactory.h"

#include <string>

using namespace ZARNBase;

SecureMessaging::SMError::SMError(std::string_view text) : std::runtime_error("SM - " + std::string(text)) {}

SecureMessaging::SecureMessaging(const SMSuite& suite, ByteSpan ksEnc, ByteSpan ksMac, ByteSpan counter)
    : m_suite(suite), m_ksEnc(ksEnc), m_counter(counter), m_iv(suite.blockSize), m_mac(GetMAC(suite.mac))
{
    if (!m_mac) throw SMError("MAC processor not available");
    m_mac->SetKey(ksMac);
    if (suite.counterIV) {
        const auto cipher = GetBlockCipher(suite.blockCipher);
        if (!cipher) throw SMError("cipher processor not available");
        cipher->SetKey(ksEnc);
        cipher->EncryptBlocks(counter, m_iv);
    }
}

SecureBuffer SecureMessaging::Authenticate(ByteSpan message)
{
    SecureBuffer input(m_counter);
    input.Append(message);
    AppendSMPadding(input, m_suite.blockSize);
    SecureBuffer mac = m_mac->Process(input);
    mac.Resize(SMMACLength);
    return mac;
}

SecureBuffer SecureMessaging::Encrypt(ByteSpan data) const
{
    return RunThroughChannel(GetKeyedCipherProcessor(m_suite.cipher, m_ksEnc, m_iv, CipherDirection::Encrypt), data);
}

SecureBuffer SecureMessaging::Decrypt(ByteSpan cryptogram) const
{
    if (cryptogram.empty() || cryptogram.size() % m_suite.blockSize != 0) throw SMError("wrong cryptogram length");
    return RunThroughChannel(GetKeyedCipherProcessor(m_suite.cipher, m_ksEnc, m_iv, CipherDirection::Decrypt),
                             cryptogram);
}

void AppendSMPadding(SecureBuffer& bytes, size_t blockSize)
{
    bytes.Append(0x80);
    while (bytes.size() % blockSize != 0) bytes.Append(0x00);
}
