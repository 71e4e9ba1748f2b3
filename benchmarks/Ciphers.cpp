/*
 * Measures CBC encryption and decryption of a 1 MiB message through a cipher processor in a
 * channel, first against OpenSSL and then against a plain CBC loop over the block cipher. Keys are
 * set up outside the timed calls, so the figures are about bulk data.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Pipes/Channel.h"
#include "Cryptography/Cipher/CipherFactory.h"
#include "Report.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"

#include <cstdlib>

using namespace ZARNBase;

namespace {

// A whole number of blocks for both sizes in the table, 65536 of 16 bytes or 131072 of 8, as CBC
// without padding requires.
constexpr size_t MessageSize = 1 << 20;

struct Subject {
    const char* ours;
    const char* openSSL;
    size_t keyLength;
    size_t blockSize;
    /// OpenSSL's AES uses the processor's own instructions unless OPENSSL_ia32cap switches them off; its DES never
    /// does.
    bool portableReference;
};

constexpr Subject Subjects[] = {
    {"AES-128", "AES-128-CBC", 16, 16, false},
    {"AES-256", "AES-256-CBC", 32, 16, false},
    {"TDEA", "DES-EDE3-CBC", 24, 8, true},
};

/// OpenSSL's CBC over the whole message, as one update.
class OpenSSLCBC {
public:
    OpenSSLCBC(const char* name, ByteView key, ByteView iv, bool encrypt)
        : m_context(OpenSSL::Own(EVP_CIPHER_CTX_new())), m_out(MessageSize)
    {
        OpenSSL::Check(EVP_CipherInit_ex(m_context.get(), EVP_get_cipherbyname(name), nullptr, key.data(), iv.data(),
                                         encrypt ? 1 : 0));
        // Without padding the output is as long as the input, which m_out is sized for, and
        // decryption doesn't hold back the last block.
        OpenSSL::Check(EVP_CIPHER_CTX_set_padding(m_context.get(), 0) == 1);
    }

    // Takes whole blocks, at most MessageSize bytes in total. The context isn't initialised again,
    // so a further call chains on from the last ciphertext block of the one before.
    void Run(ByteView in)
    {
        int written = 0;
        OpenSSL::Check(
            EVP_CipherUpdate(m_context.get(), m_out.data(), &written, in.data(), static_cast<int>(in.size())));
        benchmark::DoNotOptimize(m_out.data());
    }

private:
    OpenSSL::Ptr<EVP_CIPHER_CTX> m_context;
    ByteVector m_out;
};

/// CBC written out over the block cipher alone, with no processor or channel around it.
void BareCBCEncrypt(const BlockCipher& cipher, MutableByteSpan chain, ByteView in, MutableByteSpan out)
{
    const size_t blockSize = cipher.BlockSize();
    for (size_t offset = 0; offset < in.size(); offset += blockSize) {
        const MutableByteSpan block = out.subspan(offset, blockSize);
        for (size_t i = 0; i < blockSize; ++i) block[i] = static_cast<uint8_t>(in[offset + i] ^ chain[i]);
        cipher.EncryptBlocks(block, block);
        // The ciphertext just written masks the next block: at offset 16 with 16-byte blocks,
        // chain is out[0..16). Only the local span moves, so the caller's buffer still holds the
        // IV for the next run.
        chain = block;
    }
}

} // namespace

BENCHMARK_GROUP(Symmetric)
{
    // What counts is that the variable is set, whatever its value.
    const bool openSSLIsPortable = std::getenv("OPENSSL_ia32cap") != nullptr;
    RandomData random;
    const ByteVector message = random.Bytes(MessageSize);

    for (const Subject& subject : Subjects) {
        const ByteVector key = random.Bytes(subject.keyLength);
        const ByteVector iv = random.Bytes(subject.blockSize);
        // TDEA has the target of 2.0 in any case, AES when the variable is set; otherwise the
        // ratio has no target.
        const std::optional<double> target =
            openSSLIsPortable || subject.portableReference ? std::optional<double>(2.0) : std::nullopt;
        const std::string mode = std::string(subject.ours) + "/CBC/NoPadding";

        // Decryption can take the same random message, since without padding any whole number of
        // blocks decrypts.
        for (const bool encrypt : {true, false}) {
            const CipherDirection direction = encrypt ? CipherDirection::Encrypt : CipherDirection::Decrypt;
            Channel channel(GetKeyedCipherProcessor(mode, SecureBuffer(key), SecureBuffer(iv), direction));
            OpenSSLCBC reference(subject.openSSL, key, iv, encrypt);
            report.Compare(
                mode + (encrypt ? " encrypt" : " decrypt") + " 1 MiB, vs OpenSSL", target,
                [&] {
                    channel.ProcessMessage(message);
                    // Reading the result is timed too, and takes the output out of the channel
                    // before the next message goes in.
                    benchmark::DoNotOptimize(channel.ReadAll(Channel::LastMessage));
                },
                [&] { reference.Run(message); });
        }
    }

    // What the processor and the channel add to the cipher itself.
    const ByteVector key = random.Bytes(16);
    const ByteVector iv = random.Bytes(16);
    Channel channel(GetKeyedCipherProcessor("AES-128/CBC/NoPadding", SecureBuffer(key), SecureBuffer(iv),
                                            CipherDirection::Encrypt));
    const std::unique_ptr<BlockCipher> cipher = GetBlockCipher("AES-128");
    cipher->SetKey(key);
    SecureBuffer chain(iv);
    SecureBuffer out(MessageSize);
    report.Compare(
        "AES-128/CBC encrypt 1 MiB through a channel, vs the bare cipher", 1.2,
        [&] {
            channel.ProcessMessage(message);
            benchmark::DoNotOptimize(channel.ReadAll(Channel::LastMessage));
        },
        [&] {
            BareCBCEncrypt(*cipher, chain, message, out);
            benchmark::DoNotOptimize(out.data());
        });
}
