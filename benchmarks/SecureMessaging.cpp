/*
 * Times the protection of one command plus the unprotection of one response under AES-128, against
 * the bare cipher and MAC calls made through OpenSSL. Keys, counter and messages come from one
 * worked example and are prepared before the timing. The command uses the example's counter
 * advanced by one and the response the same counter advanced by two. The OpenSSL side only repeats
 * the amount of cryptographic work: it neither builds a full message nor checks a MAC, and the two
 * sides' outputs are not compared.
 */
#include "Provider/Protocols/SMCommand.h"
#include "Provider/Protocols/SMResponse.h"
#include "Report.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

using namespace ZARNBase;

namespace {

constexpr size_t ResponseDataLength = 224;
constexpr SMSuite AES128{"AES-128/CBC/OneAndZeros", "AES-128", "CMAC(AES-128)", 16, true};

/// The same cipher and MAC calls through OpenSSL's EVP, for one command with 16 bytes of data and Le, and for a
/// response with a 224-byte cryptogram: the IV, the data, and the MAC over counter, header and data objects.
class OpenSSLSecureMessaging {
public:
    OpenSSLSecureMessaging(ByteView ksEnc, ByteView ksMac)
        : m_ksEnc(ksEnc.begin(), ksEnc.end()), m_ksMac(ksMac.begin(), ksMac.end()),
          m_cipher(OpenSSL::Own(EVP_CIPHER_CTX_new())), m_mac(OpenSSL::Own(EVP_MAC_fetch(nullptr, "CMAC", nullptr))),
          m_macContext(OpenSSL::Own(EVP_MAC_CTX_new(m_mac.get())))
    {
    }

    void Command(ByteView counter, ByteView data)
    {
        // The IV is the counter encrypted as a single block, so the counter must be 16 bytes long.
        const ByteVector iv = Transform("AES-128-ECB", {}, counter, true);
        ByteVector padded(data.begin(), data.end());
        Pad(padded);
        const ByteVector cryptogram = Transform("AES-128-CBC", iv, padded, true);
        ByteVector input(counter.begin(), counter.end());
        // Sixteen zero bytes take the place of the padded command header, as the cost of the MAC
        // does not depend on their values.
        input.resize(input.size() + 16, 0);
        input.insert(input.end(), cryptogram.begin(), cryptogram.end());
        // The data object for Le: tag 97, length 1, value 0.
        input.insert(input.end(), {0x97, 0x01, 0x00});
        // For 16 bytes of data the cryptogram has 32, so the input is 16 + 16 + 32 + 3 = 67 bytes,
        // padded to 80.
        Pad(input);
        benchmark::DoNotOptimize(MAC(input));
    }

    // The body is what the MAC covers, without the MAC's own data object. The cryptogram must be
    // whole blocks, and its padding stays on the decrypted bytes.
    void Response(ByteView counter, ByteView body, ByteView cryptogram)
    {
        const ByteVector iv = Transform("AES-128-ECB", {}, counter, true);
        ByteVector input(counter.begin(), counter.end());
        input.insert(input.end(), body.begin(), body.end());
        Pad(input);
        benchmark::DoNotOptimize(MAC(input));
        benchmark::DoNotOptimize(Transform("AES-128-CBC", iv, cryptogram, false));
    }

private:
    static void Pad(ByteVector& bytes)
    {
        // The marker is added even to full blocks, so 16 bytes grow to 32, while 15 become 16.
        bytes.push_back(0x80);
        while (bytes.size() % 16 != 0) bytes.push_back(0x00);
    }

    // The input must be a multiple of 16 bytes, because no final call follows to handle a partial
    // block. An empty IV is passed as null, which suits ECB.
    ByteVector Transform(const char* name, ByteView iv, ByteView in, bool encrypt)
    {
        OpenSSL::Check(EVP_CipherInit_ex(m_cipher.get(), EVP_get_cipherbyname(name), nullptr, m_ksEnc.data(),
                                         iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0));
        // Set again after each init, which also changes the cipher. With padding on, decryption
        // would hold the last block back for a final call.
        OpenSSL::Check(EVP_CIPHER_CTX_set_padding(m_cipher.get(), 0) == 1);
        ByteVector out(in.size());
        int written = 0;
        OpenSSL::Check(EVP_CipherUpdate(m_cipher.get(), out.data(), &written, in.data(), static_cast<int>(in.size())));
        return out;
    }

    ByteVector MAC(ByteView input)
    {
        // CMAC takes its block cipher under the name of the CBC mode. The array is writable
        // because the parameter constructor takes a non-const pointer.
        char cipher[] = "AES-128-CBC";
        const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, cipher, 0),
                                         OSSL_PARAM_construct_end()};
        // Starts a new message on the reused context, so nothing of the previous MAC carries over.
        OpenSSL::Check(EVP_MAC_init(m_macContext.get(), m_ksMac.data(), m_ksMac.size(), parameters));
        OpenSSL::Check(EVP_MAC_update(m_macContext.get(), input.data(), input.size()));
        ByteVector out(16);
        size_t length = 0;
        OpenSSL::Check(EVP_MAC_final(m_macContext.get(), out.data(), &length, out.size()));
        return out;
    }

    ByteVector m_ksEnc;
    ByteVector m_ksMac;
    OpenSSL::Ptr<EVP_CIPHER_CTX> m_cipher;
    // Must stay declared before m_macContext, whose initializer uses it: members are initialized
    // in the order of their declaration.
    OpenSSL::Ptr<EVP_MAC> m_mac;
    OpenSSL::Ptr<EVP_MAC_CTX> m_macContext;
};

/// The counter that the channel uses `steps` calls after `counter`.
SecureBuffer Advanced(ByteView counter, int steps)
{
    SecureBuffer next(counter);
    for (int step = 0; step < steps; ++step) {
        // Adds one to a big-endian number: the loop moves left only while a byte wraps to zero. 00
        // FF becomes 01 00, and a counter of all FF becomes all zeros.
        for (size_t index = next.size(); index-- > 0 && ++next[index] == 0;) {
        }
    }
    return next;
}

} // namespace

BENCHMARK_GROUP(Protocols)
{
    // ICAO Doc 9303-11 appendix D.4 with AES-128: a response with a 224-byte cryptogram.
    const Case example = [] {
        // The case is returned by value, since the list it is found in ends with the loop.
        for (const Case& each : ReadCases("secure-messaging.txt")) {
            if (each.Name() == "suite 2") return each;
        }
        throw std::runtime_error("no AES-128 example");
    }();
    const SecureBuffer ksEnc(example.Bytes("k_enc"));
    const SecureBuffer ksMac(example.Bytes("k_mac"));
    const SecureBuffer commandCounter = Advanced(example.Bytes("counter"), 1);
    const SecureBuffer responseCounter = Advanced(example.Bytes("counter"), 2);
    const ByteVector data = example.Bytes("data");
    const auto dataLength = static_cast<uint32_t>(data.size());
    const uint32_t expectedLength = 0;
    // The command is given the addresses of the two lengths and the data, so these must outlive
    // every timed run.
    const APDUCommand command{0x00, 0x88, 0x00, 0x00, &dataLength, data.data(), &expectedLength};

    const ByteVector body = example.Bytes("response_body");
    // Skips what precedes the cryptogram in its data object, which for 224 bytes is 87 81 E1 01:
    // the tag, two bytes for the length 225, and the padding indicator.
    const ByteView cryptogram(body.data() + 4, ResponseDataLength);
    ByteVector buffer(65600, 0);
    std::copy(body.begin(), body.end(), buffer.begin());
    const APDUResponse response{buffer.data(), 0x9000};
    OpenSSLSecureMessaging reference(ksEnc, ksMac);

    report.Compare(
        "Protecting a command and unprotecting a 224-byte response, AES-128", 10.0,
        [&] {
            // Both objects are made anew in each run, so every run starts from the same counters
            // and includes the cost of setting up the keys.
            SMCommand formatter(AES128, ksEnc, ksMac, commandCounter);
            benchmark::DoNotOptimize(formatter.Protect(command));
            SMResponse unprotector(AES128, ksEnc, ksMac, responseCounter);
            unprotector.Unprotect(response);
            benchmark::DoNotOptimize(unprotector.Data());
        },
        [&] {
            reference.Command(commandCounter, data);
            // The last ten bytes are the MAC's data object, 8E 08 and eight bytes of MAC, which
            // the MAC does not cover.
            reference.Response(responseCounter, {body.data(), body.size() - 10}, cryptogram);
        });
}
