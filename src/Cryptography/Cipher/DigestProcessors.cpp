/*
 * Finishes the hash or MAC that Write has been feeding and sends its result on as one message.
 * Both EndMessage methods go through the same helper, which applies the length chosen at
 * construction.
 */
#include "Cryptography/Cipher/DigestProcessors.h"

#include "Common/Algorithms/AlgorithmFactory.h"

namespace ZARNBase {

namespace {

SecureBuffer TruncatedResult(BufferedComputation& computation, size_t outputLength)
{
    SecureBuffer result = computation.Final();
    // With a 32-byte result, a length of 20 cuts it to 20 bytes, while 64 leaves all 32.
    if (outputLength != 0 && outputLength < result.size()) result.Resize(outputLength);
    return result;
}

} // namespace

HashProcessor::HashProcessor(std::unique_ptr<HashFunction> hash, size_t outputLength)
    : m_hash(std::move(hash)), m_outputLength(outputLength)
{
}

void HashProcessor::EndMessage()
{
    Send(TruncatedResult(*m_hash, m_outputLength));
}

MACProcessor::MACProcessor(std::unique_ptr<MessageAuthenticationCode> mac, size_t outputLength)
    : m_mac(std::move(mac)), m_outputLength(outputLength)
{
}

MACProcessor::MACProcessor(std::string_view macName, ByteSpan key, size_t outputLength)
    : MACProcessor(GetMAC(macName), outputLength)
{
    // Runs after the delegated constructor, so m_mac is already set.
    m_mac->SetKey(key);
}

void MACProcessor::EndMessage()
{
    Send(TruncatedResult(*m_mac, m_outputLength));
}

} // namespace ZARNBase
