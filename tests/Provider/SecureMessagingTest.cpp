/*
 * Runs commands and responses through the BAC and EAC secure messaging channels and compares them
 * with worked examples or with messages built on OpenSSL. Helpers open a channel with a case's
 * keys and counter, protect a command and hand over a response body. The send sequence counter
 * ties these calls together: a command takes one step and its response the next, even when that
 * response is refused. A response made for the counter two steps past the start therefore fits
 * just after one command, and a further body needs a fresh channel.
 */
#include "Support/Cases.h"
#include "Support/GuardedBytes.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Borrows the bytes without copying: the blob is valid while the vector lives unchanged, and it is
// not for FreeBlob. The cast drops const because HostBlob holds a pointer to writable bytes.
HostBlob BlobOf(const ByteVector& bytes)
{
    return {static_cast<uint32_t>(bytes.size()), const_cast<uint8_t*>(bytes.data())};
}
// Rejects a temporary at compile time, since the blob would point into freed memory after the
// statement. This is why keys and counters are first stored in named vectors.
HostBlob BlobOf(ByteVector&&) = delete;

// Copies the library's bytes and gives the memory back through FreeBlob, so the caller owns an
// ordinary vector and must not free the blob again.
ByteVector Taken(HostBlob& blob)
{
    ByteVector bytes(blob.data, blob.data + blob.length);
    Library().FreeBlob(&blob);
    return bytes;
}

/// An EAC channel at the counter of the example.
Handle<IEACSecureMessaging> OpenChannel(const Case& example)
{
    auto channel = Create<IEACSecureMessaging>(EntityType::EACSecureMessaging);
    const ByteVector encryptionKey = example.Bytes("k_enc");
    const ByteVector macKey = example.Bytes("k_mac");
    const HostBlob kEnc = BlobOf(encryptionKey);
    const HostBlob kMac = BlobOf(macKey);
    // Init comes before the counter, because a new channel refuses a counter until it has a suite.
    // The keys and the counter are locals of this function, so the returned channel depends on the
    // library having taken its own copies.
    EXPECT_EQ(channel->Init(example.Number("suite"), &kEnc, &kMac), Status::Ok);
    const ByteVector counter = example.Bytes("counter");
    const HostBlob ssc = BlobOf(counter);
    EXPECT_EQ(channel->SetSendSequenceCounter(&ssc), Status::Ok);
    return channel;
}

// The default for expected stands here, so the definition further down must not repeat it.
ByteVector Protect(ISecureMessaging& channel, const APDUCommand& command, StatusCode expected = Status::Ok);

// The apdu points into the other fields of the same object. Copying or moving a Command would
// leave those pointers at the old object, so CommandOf builds it on the heap and hands out the
// owner.
struct Command {
    ByteVector data;
    uint32_t dataLength = 0;
    uint32_t expectedLength = 0;
    APDUCommand apdu{};
};

std::unique_ptr<Command> CommandOf(const Case& example)
{
    auto command = std::make_unique<Command>();
    const ByteVector header = example.Bytes("ins_p1_p2");
    command->apdu = {0x00, header[0], header[1], header[2], nullptr, nullptr, nullptr};
    if (example.Has("data")) {
        command->data = example.Bytes("data");
        command->dataLength = static_cast<uint32_t>(command->data.size());
        command->apdu.dataLength = &command->dataLength;
        command->apdu.data = command->data.data();
    }
    // An absent field stays a null pointer, which is not the same as zero: an expected length of 0
    // still puts 97 01 00 into the protected command.
    if (example.Has("expected_length")) {
        command->expectedLength = example.Number("expected_length");
        command->apdu.expectedLength = &command->expectedLength;
    }
    return command;
}

// Tells what a call wrote as well as what it answered. A missing status word means that the
// library left the output alone; missing data means that the data pointer was null.
struct Unprotected {
    StatusCode status;
    std::optional<ByteVector> data;
    std::optional<uint32_t> statusWord;
};

/// The body ends where readable memory ends.
Unprotected Unprotect(ISecureMessaging& channel, const ByteVector& body, uint16_t statusWord = 0x9000)
{
    const GuardedBytes guarded(body);
    const APDUResponse response{guarded.data(), statusWord};
    HostBlob data{};
    // A status word has 16 bits, so this value cannot come from a response. If it is still there
    // after the call, no status word was written.
    constexpr uint32_t Unwritten = 0xDEADBEEF;
    uint32_t word = Unwritten;
    Unprotected result{channel.UnprotectResponse(&response, &data, &word), std::nullopt, std::nullopt};
    if (data.data) result.data = Taken(data);
    if (word != Unwritten) result.statusWord = word;
    return result;
}

ByteVector Protect(ISecureMessaging& channel, const APDUCommand& command, StatusCode expected)
{
    HostBlob out{};
    EXPECT_EQ(channel.ProtectCommand(&command, &out), expected);
    // A refused command yields an empty vector, so a test can check both the status and that
    // nothing was handed out.
    return out.data ? Taken(out) : ByteVector();
}

/// A channel that has sent the example's command and waits for its response.
Handle<IEACSecureMessaging> OpenAnswering(const Case& example)
{
    // The command takes the first counter step, so the response will be read at the second. The
    // protected bytes are dropped, because just the channel's state matters here.
    auto channel = OpenChannel(example);
    Protect(*channel, CommandOf(example)->apdu);
    return channel;
}

/// AES-CMAC from OpenSSL under a key of 16, 24 or 32 bytes, cut to the 8 bytes that secure messaging sends.
ByteVector CMAC8(const ByteVector& key, const ByteVector& input)
{
    const auto mac = OpenSSL::Own(EVP_MAC_fetch(nullptr, "CMAC", nullptr));
    const auto context = OpenSSL::Own(EVP_MAC_CTX_new(mac.get()));
    // The key size picks the cipher: 16 bytes give AES-128-CBC, 32 give AES-256-CBC. The string is
    // not const because the parameter takes a char pointer, and the 0 after it makes OpenSSL
    // measure the string itself. The string has to outlive the init call.
    std::string cipher = "AES-" + std::to_string(key.size() * 8) + "-CBC";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, cipher.data(), 0),
                                     OSSL_PARAM_construct_end()};
    OpenSSL::Check(EVP_MAC_init(context.get(), key.data(), key.size(), parameters));
    OpenSSL::Check(EVP_MAC_update(context.get(), input.data(), input.size()));
    // CMAC produces a full 16-byte block, so the buffer must hold all of it before the cut to 8.
    ByteVector out(16);
    size_t length = 0;
    OpenSSL::Check(EVP_MAC_final(context.get(), out.data(), &length, out.size()));
    out.resize(8);
    return out;
}

/// AES-CMAC from OpenSSL over counter || message || 80 00.., cut to 8 bytes.
ByteVector ReferenceMAC(const ByteVector& key, const ByteVector& counter, const ByteVector& message)
{
    ByteVector input = counter;
    input.insert(input.end(), message.begin(), message.end());
    // The 80 is added even when the input already fills its blocks. A 16-byte counter and a 4-byte
    // DO 99 make 20 bytes, 21 with the 80, and zeros fill up to 32, so CMAC sees whole blocks and
    // adds no padding of its own.
    input.push_back(0x80);
    while (input.size() % 16 != 0) input.push_back(0x00);
    return CMAC8(key, input);
}

// Returns a reference into cases, so the callers keep the vector in a named variable for as long
// as they use the example.
const Case& Suite2(const std::vector<Case>& cases)
{
    for (const Case& example : cases) {
        if (example.Name() == "suite 2") return example;
    }
    throw std::runtime_error("no suite 2");
}

/// The counter of the response to the example's command: two steps on.
ByteVector ResponseCounter(const Case& example)
{
    ByteVector next = example.Bytes("counter");
    for (int step = 0; step < 2; ++step) {
        // Adds one from the last byte up: a byte that becomes 0 has overflowed, and the loop goes
        // on to the next higher one; otherwise it stops. So 00 FF becomes 01 00, with all the work
        // done in the condition.
        for (size_t index = next.size(); index-- > 0 && ++next[index] == 0;) {
        }
    }
    return next;
}

/// A suite-2 response body of `objects` and its DO 8E, MACed with OpenSSL for the response to the example's command.
ByteVector MACedBody(const Case& example, ByteVector objects)
{
    // The MAC is taken before 8E 08 is appended, because it covers the counter and the objects in
    // front of DO 8E but not DO 8E itself.
    const ByteVector mac = ReferenceMAC(example.Bytes("k_mac"), ResponseCounter(example), objects);
    objects.push_back(0x8E);
    objects.push_back(0x08);
    objects.insert(objects.end(), mac.begin(), mac.end());
    return objects;
}

/// AES-128 with OpenSSL, without padding: CBC under `iv`, or ECB for an empty one.
ByteVector ReferenceAES(const ByteVector& key, const ByteVector& iv, const ByteVector& data)
{
    const auto context = OpenSSL::Own(EVP_CIPHER_CTX_new());
    OpenSSL::Check(EVP_EncryptInit_ex(context.get(), iv.empty() ? EVP_aes_128_ecb() : EVP_aes_128_cbc(), nullptr,
                                      key.data(), iv.empty() ? nullptr : iv.data()));
    // With padding off the output is as long as the input, which must be whole 16-byte blocks. The
    // update call then returns everything, and no final call is needed.
    OpenSSL::Check(EVP_CIPHER_CTX_set_padding(context.get(), 0));
    ByteVector out(data.size());
    int length = 0;
    OpenSSL::Check(EVP_EncryptUpdate(context.get(), out.data(), &length, data.data(), static_cast<int>(data.size())));
    return out;
}

/// The suite-2 cryptogram of no data for the response to the example's command: one block of padding 80 00..,
/// under the IV that the counter gives.
ByteVector EmptyCryptogram(const Case& example)
{
    const ByteVector key = example.Bytes("k_enc");
    ByteVector padding(16, 0x00);
    padding[0] = 0x80;
    // The inner call encrypts the counter as a single ECB block, which becomes the IV; the outer
    // one encrypts the padding block in CBC under it.
    return ReferenceAES(key, ReferenceAES(key, {}, ResponseCounter(example)), padding);
}

/// An EAC channel of the example's suite and keys, at the counter given in hex.
Handle<IEACSecureMessaging> OpenChannelAt(const Case& example, const char* counter)
{
    auto channel = OpenChannel(example);
    const ByteVector bytes = FromHex(counter);
    const HostBlob ssc = BlobOf(bytes);
    // Replaces the counter that OpenChannel set and leaves the suite and keys as they are.
    EXPECT_EQ(channel->SetSendSequenceCounter(&ssc), Status::Ok);
    return channel;
}

/// An independent model of ICAO Doc 9303-11, 9.8, on OpenSSL's ciphers: what a chip holding the session keys sends.
class ChipModel {
public:
    // The suite selects TDEA or AES, and the length of kEnc selects the key size within it, so the
    // AES suites share one path.
    ChipModel(uint32_t suite, ByteVector kEnc, ByteVector kMac)
        : m_suite(suite), m_kEnc(std::move(kEnc)), m_kMac(std::move(kMac))
    {
    }

    size_t Block() const { return m_suite == 1 ? 8 : 16; }

    ByteVector Pad(ByteVector bytes) const
    {
        // The 80 is added in every case, so the padding can be told from data: with 8-byte blocks,
        // 5 bytes become 8, 8 bytes become 16, and empty input becomes one block of 80 and zeros.
        bytes.push_back(0x80);
        while (bytes.size() % Block() != 0) bytes.push_back(0x00);
        return bytes;
    }

    /// The first 8 bytes of the MAC over counter || message || padding.
    ByteVector MAC(const ByteVector& counter, const ByteVector& message) const
    {
        ByteVector input = counter;
        input.insert(input.end(), message.begin(), message.end());
        input = Pad(input);
        if (m_suite != 1) return CMAC8(m_kMac, input);
        // ISO/IEC 9797-1 MAC algorithm 3: single DES CBC under K1, then decrypt under K2 and encrypt under K1. Single
        // DES is TDEA with three equal keys.
        const ByteVector k1(m_kMac.begin(), m_kMac.begin() + 8);
        const ByteVector k2(m_kMac.begin() + 8, m_kMac.begin() + 16);
        ByteVector state(8, 0);
        // Pad has made the input whole blocks, so steps of 8 end exactly at its end. XORing each
        // block into the state before encrypting is CBC with a zero IV.
        for (size_t offset = 0; offset < input.size(); offset += 8) {
            for (size_t i = 0; i < 8; ++i) state[i] ^= input[offset + i];
            state = DES(k1, state, true);
        }
        // The two extra operations apply once, after the last block. The result is 8 bytes
        // already, so this branch needs no cut.
        return DES(k1, DES(k2, state, false), true);
    }

    /// CBC without padding; the AES suites take the IV from the counter.
    ByteVector Encrypt(const ByteVector& counter, const ByteVector& plain) const
    {
        const EVP_CIPHER* cipher = nullptr;
        // TDEA keeps this zero IV, so under suite 1 the counter does not enter the cryptogram and
        // a wrong counter shows in the MAC alone.
        ByteVector iv(Block(), 0);
        if (m_suite == 1) {
            cipher = m_kEnc.size() == 16 ? EVP_des_ede_cbc() : EVP_des_ede3_cbc();
        } else {
            cipher = m_kEnc.size() == 16   ? EVP_aes_128_cbc()
                     : m_kEnc.size() == 24 ? EVP_aes_192_cbc()
                                           : EVP_aes_256_cbc();
            // The counter is exactly one AES block, so encrypting it in ECB under the encryption
            // key gives the IV.
            iv = Run(m_kEnc.size() == 16   ? EVP_aes_128_ecb()
                     : m_kEnc.size() == 24 ? EVP_aes_192_ecb()
                                           : EVP_aes_256_ecb(),
                     m_kEnc, {}, counter, true);
        }
        return Run(cipher, m_kEnc, iv, plain, true);
    }

    /// DO 87 of `data` with its padding, when there is data; DO 99 of 9000; DO 8E.
    ByteVector Response(const ByteVector& counter, const std::optional<ByteVector>& data) const
    {
        ByteVector objects;
        // No data and empty data differ: without a value there is no DO 87 at all, while an empty
        // vector gives a DO 87 with one block of padding.
        if (data) objects = DO87(counter, Pad(*data));
        objects.insert(objects.end(), {0x99, 0x02, 0x90, 0x00});
        return WithMAC(counter, objects);
    }

    /// DO 87 of what is already padded as the test wants.
    ByteVector DO87(const ByteVector& counter, const ByteVector& padded) const
    {
        const ByteVector cryptogram = Encrypt(counter, padded);
        ByteVector object{0x87};
        // The length counts the padding indicator too. A cryptogram of 16 bytes gives 17, written
        // 11; 224 bytes give 225, written 81 E1; 256 bytes give 257, written 82 01 01.
        const size_t length = cryptogram.size() + 1;
        if (length >= 0x100)
            object.insert(object.end(), {0x82, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        else if (length >= 0x80)
            object.insert(object.end(), {0x81, static_cast<uint8_t>(length)});
        else
            object.push_back(static_cast<uint8_t>(length));
        object.push_back(0x01); // The padding indicator.
        object.insert(object.end(), cryptogram.begin(), cryptogram.end());
        return object;
    }

    ByteVector WithMAC(const ByteVector& counter, ByteVector objects) const
    {
        // Takes the objects as they are, so a test can put a correct MAC on a malformed or
        // misordered body.
        const ByteVector mac = MAC(counter, objects);
        objects.insert(objects.end(), {0x8E, 0x08});
        objects.insert(objects.end(), mac.begin(), mac.end());
        return objects;
    }

private:
    static ByteVector DES(const ByteVector& key, const ByteVector& block, bool encrypt)
    {
        // Repeats the 8-byte key to fill the 24 bytes that TDEA takes. With equal keys the first
        // encryption and the decryption cancel out, which leaves a single DES.
        ByteVector triple = key;
        triple.insert(triple.end(), key.begin(), key.end());
        triple.insert(triple.end(), key.begin(), key.end());
        return Run(EVP_des_ede3_ecb(), triple, {}, block, encrypt);
    }

    static ByteVector Run(const EVP_CIPHER* cipher, const ByteVector& key, const ByteVector& iv, const ByteVector& data,
                          bool encrypt)
    {
        const auto context = OpenSSL::Own(EVP_CIPHER_CTX_new());
        OpenSSL::Check(EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(),
                                         encrypt ? 1 : 0));
        // Padding off also matters for decryption: with it on, OpenSSL would hold back the last
        // block for a final call, which is not made here.
        OpenSSL::Check(EVP_CIPHER_CTX_set_padding(context.get(), 0));
        ByteVector out(data.size());
        int length = 0;
        OpenSSL::Check(
            EVP_CipherUpdate(context.get(), out.data(), &length, data.data(), static_cast<int>(data.size())));
        return out;
    }

    uint32_t m_suite;
    ByteVector m_kEnc;
    ByteVector m_kMac;
};

/// The counter `steps` on, as a big-endian number.
ByteVector Plus(ByteVector counter, unsigned steps)
{
    // Carries in the same way as ResponseCounter, for a counter of any length; one of all FF bytes
    // wraps to zero.
    for (unsigned step = 0; step < steps; ++step) {
        for (size_t index = counter.size(); index-- > 0 && ++counter[index] == 0;) {
        }
    }
    return counter;
}

} // namespace

TEST(SecureMessaging, ProtectsAndUnprotectsAsTheWorkedExamplesDo)
{
    for (const Case& example : ReadCases("secure-messaging.txt")) {
        SCOPED_TRACE(example.Name());
        const auto channel = OpenChannel(example);
        // Command and response go through the same channel, so accepting the response also shows
        // that protecting the command moved the counter by one step.
        EXPECT_EQ(ToHex(Protect(*channel, CommandOf(example)->apdu)), example.Text("protected_command"));

        const Unprotected response = Unprotect(*channel, example.Bytes("response_body"));
        EXPECT_EQ(response.status, Status::Ok);
        EXPECT_EQ(response.statusWord, 0x9000u);
        if (example.Has("response_data")) {
            EXPECT_EQ(response.data, example.Bytes("response_data"));
        } else {
            EXPECT_FALSE(response.data);
        }
    }
}

TEST(SecureMessaging, BACChannelRunsTheWorkedExamplesOfItsSuite)
{
    for (const Case& example : ReadCases("secure-messaging.txt")) {
        // The BAC channel has no suite to choose: it takes two keys and a pointer to 8 counter
        // bytes, so the suite 1 cases are the ones that fit it.
        if (example.Number("suite") != 1) continue;
        SCOPED_TRACE(example.Name());
        const auto channel = Create<IBACSecureMessaging>(EntityType::BACSecureMessaging);
        const ByteVector encryptionKey = example.Bytes("k_enc");
        const ByteVector macKey = example.Bytes("k_mac");
        const HostBlob kEnc = BlobOf(encryptionKey);
        const HostBlob kMac = BlobOf(macKey);
        ASSERT_EQ(channel->SetKeys(&kEnc, &kMac), Status::Ok);
        ASSERT_EQ(channel->SetSendSequenceCounter(example.Bytes("counter").data()), Status::Ok);
        EXPECT_EQ(ToHex(Protect(*channel, CommandOf(example)->apdu)), example.Text("protected_command"));
        const Unprotected response = Unprotect(*channel, example.Bytes("response_body"));
        EXPECT_EQ(response.status, Status::Ok);
        if (example.Has("response_data")) {
            EXPECT_EQ(response.data, example.Bytes("response_data"));
        }
    }
}

TEST(SecureMessaging, RefusesHostileResponsesWithoutWritingAnything)
{
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    const Case& example = Suite2(cases);
    const ByteVector genuine = example.Bytes("response_body");
    // The untouched body is accepted first, so the refusals below come from the changes made to
    // it.
    ASSERT_EQ(Unprotect(*OpenAnswering(example), genuine).status, Status::Ok);

    ByteVector wrongMAC = genuine;
    wrongMAC.back() ^= 0x01;
    ByteVector changedCryptogram = genuine;
    // The body starts with 87 81 E1 01, so index 10 lies inside the cryptogram, which the MAC
    // covers. The 10 bytes cut off for the last variant are 8E 08 and the 8-byte MAC.
    changedCryptogram[10] ^= 0x01;
    const ByteVector truncated(genuine.begin(), genuine.end() - 1);
    const ByteVector withoutMAC(genuine.begin(), genuine.end() - 10);

    // The bodies made by MACedBody carry a correct MAC, so their structure alone is the reason to
    // refuse them: 87 09 01 and 8 bytes, for instance, is an indicator and half an AES block.
    // Others lie about their length: 87 82 FF FF 01 promises 65,535 bytes where one is readable.
    const std::vector<std::pair<const char*, ByteVector>> bodies = {
        {"wrong MAC", wrongMAC},
        {"changed cryptogram", changedCryptogram},
        {"MAC cut at the end of memory", truncated},
        {"no DO 8E", withoutMAC},
        {"empty body", {}},
        {"DO 87 longer than memory", FromHex("8782FFFF01")},
        {"DO 87 beyond 65,536 bytes", FromHex("878301000201")},
        {"DO 87 with an indefinite length", FromHex("878001")},
        {"empty cryptogram in DO 87", MACedBody(example, FromHex("870101"))},
        {"DO 87 without a cryptogram", MACedBody(example, FromHex("8700"))},
        {"empty cryptogram in DO 85", MACedBody(example, FromHex("8500"))},
        {"cryptogram of a part block", MACedBody(example, FromHex("870901000102030405060708"))},
        {"DO 8E of another length", FromHex("990290008E0400000000")},
    };
    for (const auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        // A refused response uses up a counter step, so each body gets a channel of its own. On a
        // shared one, later rows would fail for the counter and not for their content.
        const auto channel = OpenAnswering(example);
        const Unprotected response = Unprotect(*channel, body);
        EXPECT_EQ(response.status, Status::TransformationFailed);
        EXPECT_FALSE(response.data);
        EXPECT_FALSE(response.statusWord);
    }

    // The counter moved on: the genuine answer is now out of step.
    const auto channel = OpenAnswering(example);
    ASSERT_EQ(Unprotect(*channel, wrongMAC).status, Status::TransformationFailed);
    EXPECT_EQ(Unprotect(*channel, genuine).status, Status::TransformationFailed);
}

TEST(SecureMessaging, ReadsTheStatusWordInEitherLengthForm)
{
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    const Case& example = Suite2(cases);
    // The status word arrives twice: in the record beside the body, and under the MAC in DO 99.
    // The one handed out is the record's in every row, also when the two differ.
    struct Row {
        const char* objects;
        uint16_t recordStatusWord;
        StatusCode status;
    };
    // The longer form writes 00 and then a two-byte length, so 99 00 00 02 90 00 means the same as
    // 99 02 90 00. Differing words give WrongFormat, and the status word is still written, whereas
    // the bodies refused with TransformationFailed above leave it untouched.
    for (const Row& row : {Row{"99026282", 0x9000, Status::WrongFormat}, Row{"9902 6282", 0x6282, Status::Ok},
                           Row{"990000029000", 0x9000, Status::Ok}, Row{"990000026282", 0x9000, Status::WrongFormat}}) {
        SCOPED_TRACE(row.objects);
        const auto channel = OpenAnswering(example);
        const Unprotected response =
            Unprotect(*channel, MACedBody(example, FromHex(row.objects)), row.recordStatusWord);
        EXPECT_EQ(response.status, row.status);
        EXPECT_EQ(response.statusWord, row.recordStatusWord);
        EXPECT_FALSE(response.data);
    }

    // A differing status word gives no data, even beside a genuine cryptogram.
    const ByteVector genuine = example.Bytes("response_body");
    // Keeps the 4 header bytes and the 224 bytes of cryptogram and replaces what follows. The
    // result gets a new MAC, so the differing DO 99 is the one thing wrong with it.
    ByteVector objects(genuine.begin(), genuine.begin() + 4 + 224);
    objects.insert(objects.end(), {0x99, 0x02, 0x62, 0x82});
    const Unprotected response = Unprotect(*OpenAnswering(example), MACedBody(example, objects));
    EXPECT_EQ(response.status, Status::WrongFormat);
    EXPECT_EQ(response.statusWord, 0x9000u);
    EXPECT_FALSE(response.data);
}

TEST(SecureMessaging, ReadsADO85InTheThreeByteLengthForm)
{
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    const Case& example = Suite2(cases);
    // The example's DO 87 is 87 81 E1 01 and 224 bytes of cryptogram; DO 85 carries them alone.
    const ByteVector genuine = example.Bytes("response_body");
    // E0 is 224: DO 85 has no padding indicator, so its length is one less than the E1 of the DO
    // 87.
    ByteVector objects = FromHex("850000E0");
    objects.insert(objects.end(), genuine.begin() + 4, genuine.begin() + 4 + 224);
    const Unprotected response = Unprotect(*OpenAnswering(example), MACedBody(example, objects));
    EXPECT_EQ(response.status, Status::Ok);
    EXPECT_EQ(response.data, example.Bytes("response_data"));
}

TEST(SecureMessaging, ProtectsTheLengthsOfLe)
{
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    const Case& example = Suite2(cases);
    struct Row {
        uint32_t expected;
        const char* object;
    };
    // Values up to 255 take one byte and the larger ones three, with leading zeros: 256 becomes 00
    // 01 00, not two bytes. The rows live as long as the loop, so the command may point at
    // row.expected.
    for (const Row& row : {Row{0, "970100"}, Row{255, "9701FF"}, Row{256, "9703000100"}, Row{65536, "9703010000"}}) {
        const auto channel = OpenChannel(example);
        const APDUCommand command{0x80, 0xB0, 0x00, 0x00, nullptr, nullptr, &row.expected};
        const ByteVector protectedCommand = Protect(*channel, command);
        // substr throws when it starts past the end, so the size is checked first. Ten hex digits
        // are the four header bytes and a one-byte Lc; with no data the next object is DO 97. The
        // class byte goes in as 80 and comes out as 0C.
        ASSERT_GT(protectedCommand.size(), 5u);
        const std::string hex = ToHex(protectedCommand);
        EXPECT_EQ(hex.substr(0, 8), "0CB00000") << row.expected;
        EXPECT_EQ(hex.substr(10, std::string(row.object).size()), row.object) << row.expected;
    }
    // DO 97 carries at most three bytes: a larger Le is refused, not cut to its low bytes.
    const uint32_t tooLarge = 0x1000000;
    const APDUCommand command{0x80, 0xB0, 0x00, 0x00, nullptr, nullptr, &tooLarge};
    EXPECT_TRUE(Protect(*OpenChannel(example), command, Status::TransformationFailed).empty());
}

TEST(SecureMessaging, RefusesCommandsBeyondTheExtendedLength)
{
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    const Case& example = Suite2(cases);
    // 65,520 is a whole number of 16-byte blocks, so the padding adds another full block: 5 +
    // 65,536 + 10 is 65,551 bytes of objects, more than the 65,535 that Lc can count.
    const ByteVector data(65520, 0x5A);
    const auto length = static_cast<uint32_t>(data.size());
    const APDUCommand command{0x00, 0xD6, 0x00, 0x00, &length, data.data(), nullptr};
    const auto channel = OpenChannel(example);
    EXPECT_TRUE(Protect(*channel, command, Status::TransformationFailed).empty());

    // The largest that fits: 87 82 HH LL 01, 65,520 bytes of cryptogram, 8E 08 and the MAC.
    const ByteVector fitting(65519, 0x5A);
    const auto fittingLength = static_cast<uint32_t>(fitting.size());
    const APDUCommand largest{0x00, 0xD6, 0x00, 0x00, &fittingLength, fitting.data(), nullptr};
    // The channel that refused the longer command still serves this one.
    const ByteVector protectedCommand = Protect(*channel, largest);
    // Four header bytes, the extended Lc, the objects, and a two-byte Le that is there although
    // the command asked for none. In DO 87, FF F1 is 65,521: the indicator and 65,520 bytes of
    // cryptogram.
    ASSERT_EQ(protectedCommand.size(), 4 + 3 + 65535 + 2u);
    EXPECT_EQ(ToHex({protectedCommand.data() + 4, 3}), "00FFFF");
    EXPECT_EQ(ToHex({protectedCommand.data() + 7, 5}), "8782FFF101");
    EXPECT_EQ(ToHex({protectedCommand.data() + protectedCommand.size() - 2, 2}), "0000");
}

TEST(SecureMessaging, RefusesCallsOutOfOrder)
{
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    const Case& example = Suite2(cases);
    const APDUCommand command{0x00, 0xB0, 0x00, 0x00, nullptr, nullptr, nullptr};
    const ByteVector kEnc = example.Bytes("k_enc");
    const HostBlob enc = BlobOf(kEnc);
    const ByteVector kMac = example.Bytes("k_mac");
    const HostBlob mac = BlobOf(kMac);
    const ByteVector counter = example.Bytes("counter");
    const HostBlob ssc = BlobOf(counter);

    const auto eac = Create<IEACSecureMessaging>(EntityType::EACSecureMessaging);
    // Before Init the calls fail in different ways: the counter is a wrong parameter even at the
    // right length, the reset fails, and messages find the wrong state.
    EXPECT_EQ(eac->SetSendSequenceCounter(&ssc), Status::WrongParameter);
    EXPECT_EQ(eac->ResetSendSequenceCounter(), Status::TransformationFailed);
    EXPECT_TRUE(Protect(*eac, command, Status::WrongState).empty());
    EXPECT_EQ(Unprotect(*eac, example.Bytes("response_body")).status, Status::WrongState);
    // The suite is checked before the keys: null keys do not change the answer for an unknown
    // suite.
    EXPECT_EQ(eac->Init(5, nullptr, nullptr), Status::NotSupported);
    EXPECT_EQ(eac->Init(0, &enc, &mac), Status::NotSupported);
    const ByteVector longKey(24, 0x11);
    const HostBlob wrongLength = BlobOf(longKey);
    // Suite 2 takes 16-byte keys, so one of 24 is refused. The refusal does not stand in the way
    // of the Init that follows.
    EXPECT_EQ(eac->Init(2, &wrongLength, &mac), Status::WrongParameter);
    ASSERT_EQ(eac->Init(2, &enc, &mac), Status::Ok);
    // Keys without a counter give NotInitialized, a stage after the WrongState seen before Init. A
    // counter of 8 bytes is refused, because an AES suite needs 16; the reset is enough, since it
    // supplies a counter of zero.
    EXPECT_TRUE(Protect(*eac, command, Status::NotInitialized).empty());
    const ByteVector shortCounter(8, 0);
    const HostBlob wrongCounter = BlobOf(shortCounter);
    EXPECT_EQ(eac->SetSendSequenceCounter(&wrongCounter), Status::WrongParameter);
    ASSERT_EQ(eac->ResetSendSequenceCounter(), Status::Ok);
    EXPECT_FALSE(Protect(*eac, command).empty());

    // An empty TDEA counter would leave the MAC without one.
    const auto tdea = Create<IEACSecureMessaging>(EntityType::EACSecureMessaging);
    ASSERT_EQ(tdea->Init(1, &enc, &mac), Status::Ok);
    EXPECT_TRUE(Protect(*tdea, command, Status::NotInitialized).empty());
    // Nor may it keep an AES counter, of which it would use the first half.
    ASSERT_EQ(eac->Init(1, &enc, &mac), Status::Ok);
    // This channel had a counter and has already protected a command, so the refusal shows that a
    // second Init discards the old counter.
    EXPECT_TRUE(Protect(*eac, command, Status::NotInitialized).empty());

    const auto bac = Create<IBACSecureMessaging>(EntityType::BACSecureMessaging);
    std::array<uint8_t, 8> out{};
    // BAC goes through the same stages: WrongState before the keys are set, then NotInitialized
    // until there is a counter. A refused 24-byte key leaves the channel ready for proper ones.
    EXPECT_EQ(bac->GetSendSequenceCounter(out.data()), Status::WrongState);
    EXPECT_TRUE(Protect(*bac, command, Status::WrongState).empty());
    const HostBlob bacKey = BlobOf(kEnc);
    EXPECT_EQ(bac->SetKeys(&wrongLength, &bacKey), Status::WrongParameter);
    ASSERT_EQ(bac->SetKeys(&bacKey, &bacKey), Status::Ok);
    EXPECT_TRUE(Protect(*bac, command, Status::NotInitialized).empty());
}

TEST(SecureMessaging, AdvancesTheCounterAsABigEndianNumber)
{
    const auto bac = Create<IBACSecureMessaging>(EntityType::BACSecureMessaging);
    const ByteVector key(16, 0x23);
    const HostBlob keys = BlobOf(key);
    ASSERT_EQ(bac->SetKeys(&keys, &keys), Status::Ok);
    // The last byte is full, so a single step has to carry into the one before it: 00 FF becomes
    // 01 00.
    const std::array<uint8_t, 8> start{0, 0, 0, 0, 0, 0, 0, 0xFF};
    ASSERT_EQ(bac->SetSendSequenceCounter(start.data()), Status::Ok);
    const APDUCommand command{0x00, 0xB0, 0x00, 0x00, nullptr, nullptr, nullptr};
    const ByteVector protectedCommand = Protect(*bac, command);
    // With neither data nor Le the body is DO 8E alone: Lc 0A counts 8E, 08 and the 8 bytes of the
    // MAC.
    EXPECT_EQ(ToHex({protectedCommand.data(), 7}), "0CB000000A8E08");
    std::array<uint8_t, 8> counter{};
    ASSERT_EQ(bac->GetSendSequenceCounter(counter.data()), Status::Ok);
    EXPECT_EQ(ToHex(counter), "0000000000000100");
}

TEST(SecureMessaging, HandsOutTheDataOfAnEmptyCryptogramAsABlobOfNoBytes)
{
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    const Case& example = Suite2(cases);
    const ByteVector cryptogram = EmptyCryptogram(example);
    // Length 11 is 17: the indicator and one 16-byte block, which decrypts to padding and nothing
    // else.
    ByteVector objects = FromHex("871101");
    objects.insert(objects.end(), cryptogram.begin(), cryptogram.end());
    objects.insert(objects.end(), {0x99, 0x02, 0x90, 0x00});
    const ByteVector body = MACedBody(example, objects);

    const auto channel = OpenAnswering(example);
    const GuardedBytes guarded(body);
    const APDUResponse response{guarded.data(), 0x9000};
    uint8_t sentinel = 0;
    // Starts with a length and a pointer that the library must overwrite. Unprotect starts from an
    // empty blob and could not tell a cleared output from an untouched one, hence the direct call.
    HostBlob data{7, &sentinel};
    uint32_t statusWord = 0;
    ASSERT_EQ(channel->UnprotectResponse(&response, &data, &statusWord), Status::Ok);
    EXPECT_EQ(statusWord, 0x9000U);
    EXPECT_EQ(data.length, 0U);
    EXPECT_EQ(data.data, nullptr);
    Library().FreeBlob(&data);

    // A byte of padding less is no whole block, and still refused.
    ByteVector cut = FromHex("871001");
    // Length 10 is 16, the indicator and 15 bytes of cryptogram. MACedBody gives it a correct MAC,
    // so the part block is what gets it refused.
    cut.insert(cut.end(), cryptogram.begin(), cryptogram.end() - 1);
    EXPECT_EQ(Unprotect(*OpenAnswering(example), MACedBody(example, cut)).status, Status::TransformationFailed);
}

TEST(SecureMessaging, RefusesEveryMessageOnceTheEACCounterCannotAdvance)
{
    const APDUCommand command{0x00, 0xB0, 0x00, 0x00, nullptr, nullptr, nullptr};
    for (const Case& example : ReadCases("secure-messaging.txt")) {
        SCOPED_TRACE(example.Name());
        const size_t size = example.Bytes("counter").size();
        // Two hex digits stand for each byte, so this is the highest counter of the case's length,
        // 8 or 16 bytes; beforeLast is one less and ends in FE.
        const std::string last(2 * size, 'F');
        const std::string beforeLast = last.substr(0, 2 * size - 1) + "E";

        // The last value serves one message; the response to it would need a value beyond.
        const auto channel = OpenChannelAt(example, beforeLast.c_str());
        EXPECT_FALSE(Protect(*channel, command).empty());
        const Unprotected response = Unprotect(*channel, example.Bytes("response_body"));
        // The recorded body does not fit this counter anyway, yet the answer is EndOfList and not
        // TransformationFailed, so the exhausted counter is noticed before the MAC is judged.
        EXPECT_EQ(response.status, Status::EndOfList);
        EXPECT_FALSE(response.data);
        EXPECT_FALSE(response.statusWord);
        EXPECT_TRUE(Protect(*channel, command, Status::EndOfList).empty());

        const auto exhausted = OpenChannelAt(example, last.c_str());
        EXPECT_TRUE(Protect(*exhausted, command, Status::EndOfList).empty());
        EXPECT_EQ(Unprotect(*exhausted, example.Bytes("response_body")).status, Status::EndOfList);
        // A counter set again serves once more.
        ASSERT_EQ(exhausted->ResetSendSequenceCounter(), Status::Ok);
        EXPECT_FALSE(Protect(*exhausted, command).empty());
    }

    // BAC's 8-byte counter wraps, as before.
    const auto bac = Create<IBACSecureMessaging>(EntityType::BACSecureMessaging);
    const ByteVector key(16, 0x23);
    const HostBlob keys = BlobOf(key);
    ASSERT_EQ(bac->SetKeys(&keys, &keys), Status::Ok);
    const std::array<uint8_t, 8> last{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(bac->SetSendSequenceCounter(last.data()), Status::Ok);
    EXPECT_FALSE(Protect(*bac, command).empty());
    std::array<uint8_t, 8> counter{};
    ASSERT_EQ(bac->GetSendSequenceCounter(counter.data()), Status::Ok);
    EXPECT_EQ(ToHex(counter), "0000000000000000");
}

TEST(SecureMessaging, ProtectsAsMuchDataAsTheExtendedLcCarries)
{
    // ISO/IEC 7816-4: Lc counts at most 65,535 bytes of data objects. DO 87 is 87 82 HH LL 01 and the cryptogram,
    // which pads to the next whole block; DO 97 takes 3 or 5 bytes; DO 8E 10. So the most is 65,519 bytes without
    // Le, and with it 65,511 under TDEA (8-byte blocks) and 65,503 under AES (16-byte blocks).
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    // Each row is tried at its largest data length and at one byte more. Take AES with Le 0:
    // 65,503 bytes pad to 65,504, so the objects are 5 + 65,504 + 3 + 10 = 65,522 bytes. One byte
    // more pads to 65,520 and needs 65,538, beyond what Lc can count.
    struct Row {
        uint32_t suite;
        std::optional<uint32_t> expected;
        uint32_t largest;
        size_t lc; ///< Of the largest.
    };
    const Row rows[] = {
        {1, std::nullopt, 65519, 65535}, {1, 0x00, 65511, 65530}, {1, 0x10000, 65511, 65532},
        {2, std::nullopt, 65519, 65535}, {2, 0x00, 65503, 65522}, {2, 0x10000, 65503, 65524},
    };
    for (const Row& row : rows) {
        // The first case of the suite will do, since just its keys and counter are used. The
        // assertion has to come before example is dereferenced.
        const auto example = std::ranges::find_if(cases, [&](const Case& c) { return c.Number("suite") == row.suite; });
        ASSERT_NE(example, cases.end());
        SCOPED_TRACE("suite " + std::to_string(row.suite) +
                     (row.expected ? " with Le " + std::to_string(*row.expected) : ""));
        // One buffer serves both lengths; the shorter command counts one byte less of it.
        const ByteVector data(row.largest + 1, 0x5A);
        for (const uint32_t length : {row.largest, row.largest + 1}) {
            const APDUCommand command{
                0x00, 0xD6, 0x00, 0x00, &length, data.data(), row.expected ? &*row.expected : nullptr};
            const auto channel = OpenChannel(*example);
            const ByteVector protectedCommand =
                Protect(*channel, command, length == row.largest ? Status::Ok : Status::TransformationFailed);
            if (length != row.largest) continue;
            // The extended Lc, and Le 00 00 after the data objects.
            ASSERT_GT(protectedCommand.size(), 9u);
            EXPECT_EQ(ToHex({protectedCommand.data() + 4, 3}),
                      ToHex(ByteVector{0x00, static_cast<uint8_t>(row.lc >> 8), static_cast<uint8_t>(row.lc)}));
            // Four header bytes and three of Lc come before the objects, and two of Le after them.
            EXPECT_EQ(protectedCommand.size(), 7 + row.lc + 2);
        }
    }
}

TEST(SecureMessaging, ReadsNoFurtherThanTheZeroFilledBufferOfTheGuide)
{
    // The largest claims that the lengths allow, each in a buffer of 65,600 bytes that is zero after them; under
    // AddressSanitizer a read past the buffer is a finding.
    const std::vector<Case> cases = ReadCases("secure-messaging.txt");
    const Case& example = Suite2(cases);
    // 87 84 00 01 00 01, the padding indicator and 65,536 bytes of cryptogram.
    ByteVector largest = FromHex("87840001000101");
    largest.resize(largest.size() + 65536, 0x5A);
    for (const char* tail : {"990000029000", "8E00000800000000000000"}) {
        const ByteVector bytes = FromHex(tail);
        largest.insert(largest.end(), bytes.begin(), bytes.end());
    }
    // The second tail holds 8E 00 00 08 and seven zero bytes, and this adds the eighth. The whole
    // is then 7 + 65,536 + 6 + 12 = 65,561 bytes, which still fits the buffer.
    largest.resize(largest.size() + 1, 0x00);
    const std::vector<std::pair<const char*, ByteVector>> claims = {
        {"DO 87 of 65,537 bytes, then zeros", FromHex("87840001000101")},
        {"DO 87 in the form 00 HH LL", FromHex("870000FFFF01")},
        {"DO 85 of 65,535 bytes", FromHex("8500FFFF")},
        {"the largest DO 87, DO 99 and DO 8E, each in its longest form", largest},
        {"DO 99 and DO 8E in their longest forms", FromHex("99000002900099000002")},
    };
    for (const auto& [name, claim] : claims) {
        SCOPED_TRACE(name);
        // Guards the copy below, because std::ranges::copy does not check the room in its target.
        ASSERT_LE(claim.size(), 65600u);
        std::vector<uint8_t> body(65600, 0x00);
        std::ranges::copy(claim, body.begin());
        const APDUResponse response{body.data(), 0x9000};
        HostBlob data{};
        uint32_t statusWord = 0;
        EXPECT_EQ(OpenAnswering(example)->UnprotectResponse(&response, &data, &statusWord),
                  Status::TransformationFailed);
        EXPECT_EQ(data.data, nullptr);
    }

    // The genuine answer in such a buffer.
    const ByteVector genuine = example.Bytes("response_body");
    // The zeros after DO 8E belong to no object. The library must stop at the MAC and not take
    // them for an error.
    std::vector<uint8_t> body(65600, 0x00);
    std::ranges::copy(genuine, body.begin());
    const APDUResponse response{body.data(), 0x9000};
    HostBlob data{};
    uint32_t statusWord = 0;
    ASSERT_EQ(OpenAnswering(example)->UnprotectResponse(&response, &data, &statusWord), Status::Ok);
    EXPECT_EQ(ToHex(Taken(data)), ToHex(example.Bytes("response_data")));
}

TEST(SecureMessaging, TakesOnlyWhatAChipInStepSendsInEverySuite)
{
    // Each response is what a chip holding the session keys would send, made by the model above; the library must
    // take the genuine ones and refuse the rest, under BAC and every EAC suite alike.
    const APDUCommand command{0x00, 0xB0, 0x00, 0x00, nullptr, nullptr, nullptr};
    const ByteVector data = FromHex("0102030405");
    for (const Case& example : ReadCases("secure-messaging.txt")) {
        for (const bool bac : {false, true}) {
            if (bac && example.Number("suite") != 1) continue;
            SCOPED_TRACE(example.Name() + (bac ? " under BAC" : ""));
            const ChipModel chip(example.Number("suite"), example.Bytes("k_enc"), example.Bytes("k_mac"));
            // The keys swapped: a chip of another session.
            const ChipModel stranger(example.Number("suite"), example.Bytes("k_mac"), example.Bytes("k_enc"));
            const ByteVector start = example.Bytes("counter");
            // Holds one of the two handles, so the rest of the loop can treat both kinds of
            // channel alike through operator*. Both branches are cast because the conditional
            // operator needs a common type.
            struct Channel {
                Handle<IEACSecureMessaging> eac;
                Handle<IBACSecureMessaging> bac;
                ISecureMessaging& operator*() const
                {
                    return eac ? static_cast<ISecureMessaging&>(*eac) : static_cast<ISecureMessaging&>(*bac);
                }
            };
            // A channel that has protected one command and waits for the response at start + 2.
            const auto sent = [&] {
                Channel channel;
                if (bac) {
                    channel.bac = Create<IBACSecureMessaging>(EntityType::BACSecureMessaging);
                    const ByteVector encryptionKey = example.Bytes("k_enc");
                    const ByteVector macKey = example.Bytes("k_mac");
                    const HostBlob kEnc = BlobOf(encryptionKey);
                    const HostBlob kMac = BlobOf(macKey);
                    EXPECT_EQ(channel.bac->SetKeys(&kEnc, &kMac), Status::Ok);
                    EXPECT_EQ(channel.bac->SetSendSequenceCounter(start.data()), Status::Ok);
                } else {
                    channel.eac = OpenChannel(example);
                }
                Protect(*channel, command);
                return channel;
            };
            // The command used start + 1, so a chip in step answers with start + 2.
            const ByteVector at = Plus(start, 2);

            const struct {
                std::optional<ByteVector> data;
                const char* name;
            } genuine[] = {
                {data, "data"}, {ByteVector{}, "no data in one block of padding"}, {std::nullopt, "no DO 87"}};
            for (const auto& response : genuine) {
                SCOPED_TRACE(response.name);
                // The temporary channel lives until the end of the statement, so it outlasts the
                // call that uses it.
                const Unprotected result = Unprotect(*sent(), chip.Response(at, response.data));
                EXPECT_EQ(result.status, Status::Ok);
                EXPECT_EQ(result.statusWord, 0x9000U);
                // An empty value comes out with a null data pointer, which Unprotect does not copy.
                EXPECT_EQ(result.data, response.data && !response.data->empty() ? response.data : std::nullopt);
            }

            // Pad turns the 5 data bytes into one block that ends in 00; setting that byte to 01
            // leaves no padding to strip. The second body keeps its 80 in the first block and
            // gains a whole block of zeros, so its padding is longer than one block may hold.
            ByteVector unpadded = chip.Pad(data);
            unpadded.back() = 0x01;
            ByteVector paddedTwice = chip.Pad(data);
            paddedTwice.resize(paddedTwice.size() + chip.Block(), 0x00);
            const ByteVector statusWord = FromHex("99029000");
            const ByteVector cryptogram = chip.DO87(at, chip.Pad(data));
            const auto join = [](std::initializer_list<ByteVector> parts) {
                ByteVector joined;
                for (const ByteVector& part : parts) joined.insert(joined.end(), part.begin(), part.end());
                return joined;
            };
            // The first five bodies have the right keys, counter and MAC, so what is left to
            // refuse is their padding or the number, order and size of their objects. The last
            // three are well formed and differ in the keys or the counter.
            const std::vector<std::pair<const char*, ByteVector>> refused = {
                {"no padding", chip.WithMAC(at, join({chip.DO87(at, unpadded), statusWord}))},
                {"padding over two blocks", chip.WithMAC(at, join({chip.DO87(at, paddedTwice), statusWord}))},
                {"DO 99 twice", chip.WithMAC(at, join({cryptogram, statusWord, statusWord}))},
                {"DO 99 before DO 87", chip.WithMAC(at, join({statusWord, cryptogram}))},
                {"DO 99 of three bytes", chip.WithMAC(at, join({cryptogram, FromHex("9903900000")}))},
                {"a chip of other keys", stranger.Response(at, data)},
                {"the counter of the command", chip.Response(Plus(start, 1), data)},
                {"the counter after the response's", chip.Response(Plus(start, 3), data)},
            };
            for (const auto& [name, body] : refused) {
                SCOPED_TRACE(name);
                const Unprotected result = Unprotect(*sent(), body);
                EXPECT_EQ(result.status, Status::TransformationFailed);
                EXPECT_FALSE(result.data);
                EXPECT_FALSE(result.statusWord);
            }

            // A recorded response, played again for the next command.
            const Channel channel = sent();
            const ByteVector recorded = chip.Response(at, data);
            ASSERT_EQ(Unprotect(*channel, recorded).status, Status::Ok);
            Protect(*channel, command);
            // The recording was MACed at start + 2. The second command moved the counter to start
            // + 3 and its response is read at start + 4, so bytes that were accepted a moment ago
            // no longer verify.
            EXPECT_EQ(Unprotect(*channel, recorded).status, Status::TransformationFailed);
        }
    }
}
