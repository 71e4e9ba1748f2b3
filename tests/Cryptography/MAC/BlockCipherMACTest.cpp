/*
 * Checks CMAC, CBC-MAC and the X9.19 MAC against published values and against OpenSSL, either
 * through its own CMAC or through models built on its CBC and ECB encryption. Messages are written
 * in pieces of varying size to one keyed object, so the buffering and the reset in Final are
 * tested with the arithmetic. The remaining tests cover the ciphers and key lengths that are
 * refused, the lookup of MACs by name, and MACProcessor, which runs a MAC inside a Channel.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Pipes/Channel.h"
#include "Common/Runtime/LibraryState.h"
#include "Cryptography/Cipher/DigestProcessors.h"
#include "Cryptography/MAC/CMAC.h"
#include "Cryptography/MAC/MACLookup.h"
#include "Cryptography/MAC/X919MAC.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

// The key must be set beforehand. Final ends the message but keeps the key, so calls can follow
// each other on one object.
std::string MACOf(MessageAuthenticationCode& mac, ByteView message)
{
    mac.Update(message);
    return ToHex(mac.Final());
}

ByteVector Concatenated(std::initializer_list<ByteView> pieces)
{
    ByteVector whole;
    for (const ByteView piece : pieces) whole.insert(whole.end(), piece.begin(), piece.end());
    return whole;
}

/// OpenSSL's ECB or CBC with a zero IV and no padding.
ByteVector OpenSSLCipher(const char* cipher, ByteView key, ByteView in, bool decrypt = false)
{
    const OpenSSL::Ptr<EVP_CIPHER_CTX> context = OpenSSL::Own(EVP_CIPHER_CTX_new());
    // Sixteen zero bytes serve the ciphers with 8-byte blocks as well, which read only the first
    // eight; ECB uses no IV.
    const uint8_t iv[16] = {};
    OpenSSL::Check(
        EVP_CipherInit_ex2(context.get(), EVP_get_cipherbyname(cipher), key.data(), iv, decrypt ? 0 : 1, nullptr));
    // With padding off the input must be a whole number of blocks, or else EVP_CipherFinal_ex
    // fails. With padding on, every output would be a block longer and the last block would no
    // longer be the one the models want.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    ByteVector out(in.size() + 16);
    int written = 0;
    int last = 0;
    // An empty input passes whatever EVP_CipherUpdate returns for it; the output is then empty
    // too.
    OpenSSL::Check(EVP_CipherUpdate(context.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) ||
                   in.empty());
    OpenSSL::Check(EVP_CipherFinal_ex(context.get(), out.data() + written, &last));
    out.resize(static_cast<size_t>(written + last));
    return out;
}

/// Single DES as TDEA with three equal keys, which OpenSSL offers without its legacy provider.
ByteVector TripleOf(ByteView desKey)
{
    // Triple DES encrypts, decrypts and encrypts again. With equal keys the decryption undoes the
    // first step, and one DES encryption is left.
    return Concatenated({desKey, desKey, desKey});
}

/// The last block of the CBC encryption of the message padded with zero bytes; the zero block for the empty message.
ByteVector ModelCBCMAC(const char* cbc, size_t block, ByteView key, ByteView message)
{
    ByteVector padded = ToVector(message);
    // Rounds up to whole blocks: with 8-byte blocks 13 bytes become (13 + 7) / 8 * 8 = 16, while
    // 16 stay 16, so a full last block gets no padding block.
    padded.resize((message.size() + block - 1) / block * block);
    // Without this case there would be no last block to take, and the iterator below would point
    // in front of the buffer.
    if (padded.empty()) return ByteVector(block);
    const ByteVector encrypted = OpenSSLCipher(cbc, key, padded);
    return {encrypted.end() - static_cast<std::ptrdiff_t>(block), encrypted.end()};
}

/// ISO/IEC 9797-1 MAC algorithm 3 with DES.
ByteVector ModelX919(ByteView key, ByteView message)
{
    // A 16-byte key gives its two halves. An 8-byte key would give the same bytes twice.
    const ByteView k1 = key.first(8);
    const ByteView k2 = key.last(8);
    const ByteVector chained = ModelCBCMAC("DES-EDE3-CBC", 8, TripleOf(k1), message);
    // Read from the inside out: the CBC-MAC under the first key is decrypted under the second key
    // and encrypted under the first again.
    return OpenSSLCipher("DES-EDE3-ECB", TripleOf(k1), OpenSSLCipher("DES-EDE3-ECB", TripleOf(k2), chained, true));
}

// OpenSSL's CMAC takes its block cipher by the name of the CBC mode. The buffer has room for a MAC
// of 16 bytes, and the size written by the call cuts it to 8 for triple DES.
ByteVector OpenSSLCMAC(const char* cbc, ByteView key, ByteView message)
{
    ByteVector mac(16);
    size_t size = 0;
    OpenSSL::Check(EVP_Q_mac(nullptr, "CMAC", nullptr, cbc, nullptr, key.data(), key.size(), message.data(),
                             message.size(), mac.data(), mac.size(), &size) != nullptr);
    mac.resize(size);
    return mac;
}

/// Lengths around the first three block boundaries, and some longer ones.
std::vector<size_t> LengthsFor(size_t block, RandomData& random)
{
    // For 16-byte blocks these are 0 to 49 and eight random lengths below 2000. The empty message
    // and exact multiples of the block matter most, as the padding changes there.
    std::vector<size_t> lengths;
    for (size_t length = 0; length <= 3 * block + 1; ++length) lengths.push_back(length);
    for (int i = 0; i < 8; ++i) lengths.push_back(random.Below(2000));
    return lengths;
}

/// A cipher of 4-byte blocks, which CMAC has no polynomial for.
class FourByteCipher final : public BlockCipher {
public:
    // The name reappears in the text of the exception that CMAC throws for this cipher.
    std::string Name() const override { return "Fake"; }
    void Clear() override {}
    ZARNBase::KeyLengthSpecification KeyLengthSpecification() const override { return {1, 1, 1}; }
    size_t BlockSize() const override { return 4; }
    // The cipher is only handed to the constructor of CMAC, which is expected to refuse it, so no
    // real encryption is needed here.
    void EncryptBlocks(ByteSpan, MutableByteSpan) const override {}
    void DecryptBlocks(ByteSpan, MutableByteSpan) const override {}
    std::unique_ptr<BlockCipher> Clone() const override { return std::make_unique<FourByteCipher>(); }

private:
    void KeySchedule(ByteSpan) override {}
};

} // namespace

TEST(BlockCipherMACs, GiveThePublishedMACs)
{
    for (const Case& example : ReadCases("block-cipher-macs.txt")) {
        SCOPED_TRACE(example.Name());
        const std::unique_ptr<MessageAuthenticationCode> mac = GetMAC(example.Text("mac"));
        mac->SetKey(example.Bytes("key"));
        // FIPS 113 publishes a MAC cut short.
        EXPECT_THAT(MACOf(*mac, example.Bytes("message")), testing::StartsWith(example.Text("expected")));
    }
}

TEST(CMAC, AgreesWithOpenSSLOnMessagesWrittenInPieces)
{
    const struct {
        const char* mac;
        const char* openSSL;
        size_t keyLength;
    } rows[] = {
        {"CMAC(AES-128)", "AES-128-CBC", 16}, {"CMAC(AES-192)", "AES-192-CBC", 24},
        {"CMAC(AES-256)", "AES-256-CBC", 32}, {"CMAC(TDEA)", "DES-EDE3-CBC", 24},
        {"CMAC(TDEA)", "DES-EDE3-CBC", 16}, // Keying option 2: OpenSSL takes it as K1 K2 K1.
    };
    RandomData random(4493);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.mac) + " with a key of " + std::to_string(row.keyLength));
        const std::unique_ptr<MessageAuthenticationCode> mac = GetMAC(row.mac);
        const ByteVector key = random.Bytes(row.keyLength);
        // OpenSSL's three-key cipher needs 24 bytes, so the first eight are repeated behind a
        // 16-byte triple DES key. The letter D tells that row from AES-128, whose key has 16 bytes
        // too and must stay as it is.
        const ByteVector openSSLKey =
            row.keyLength == 16 && row.openSSL[0] == 'D' ? Concatenated({key, ByteView(key).first(8)}) : key;
        mac->SetKey(key);
        // These MACs are as long as one block of their cipher, so the output length serves as the
        // block size: 16 for AES and 8 for triple DES.
        const size_t block = mac->OutputLength();
        // One key for all messages: each Final leaves the subkeys in place.
        for (const size_t length : LengthsFor(block, random)) {
            SCOPED_TRACE(length);
            const ByteVector message = random.Bytes(length);
            // For 8-byte blocks the choices are 1, 7, 8, 9 and 24. Pieces that end just before, at
            // and just after a block boundary exercise the decision to hold back the last block,
            // which CMAC treats differently from the others.
            random.InPieces(message, std::vector<size_t>{1, block - 1, block, block + 1, 3 * block}[length % 5],
                            [&](ByteView piece) { mac->Update(piece); });
            ASSERT_EQ(ToHex(mac->Final()), ToHex(OpenSSLCMAC(row.openSSL, openSSLKey, message)));
        }
    }
}

TEST(CBCMAC, IsTheLastBlockOfTheZeroPaddedCBCEncryption)
{
    const struct {
        const char* mac;
        const char* openSSL;
        size_t keyLength;
        // Marks the row with a single DES key, which the model needs three times over because it
        // runs triple DES.
        bool single;
    } rows[] = {{"CBC-MAC(DES)", "DES-EDE3-CBC", 8, true},
                {"CBC-MAC(AES-128)", "AES-128-CBC", 16, false},
                {"CBC-MAC(TDEA)", "DES-EDE3-CBC", 24, false}};
    RandomData random(113);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mac);
        const std::unique_ptr<MessageAuthenticationCode> mac = GetMAC(row.mac);
        const ByteVector key = random.Bytes(row.keyLength);
        const ByteVector openSSLKey = row.single ? TripleOf(key) : key;
        mac->SetKey(key);
        const size_t block = mac->OutputLength();
        for (const size_t length : LengthsFor(block, random)) {
            SCOPED_TRACE(length);
            const ByteVector message = random.Bytes(length);
            random.InPieces(message, std::vector<size_t>{1, block - 1, block, block + 1, 3 * block}[length % 5],
                            [&](ByteView piece) { mac->Update(piece); });
            // The model gets the whole message at once, while the MAC saw it in pieces, so a block
            // lost or processed twice between two calls of Update shows here.
            ASSERT_EQ(ToHex(mac->Final()), ToHex(ModelCBCMAC(row.openSSL, block, openSSLKey, message)));
        }
    }
}

TEST(X919MAC, IsCBCMACFinishedByADecryptionUnderTheSecondKeyAndAnEncryption)
{
    RandomData random(919);
    const std::unique_ptr<MessageAuthenticationCode> mac = GetMAC("X919-MAC");
    const std::unique_ptr<MessageAuthenticationCode> cbcMAC = GetMAC("CBC-MAC(DES)");
    const ByteVector key = random.Bytes(16);
    mac->SetKey(key);
    for (const size_t length : LengthsFor(8, random)) {
        SCOPED_TRACE(length);
        const ByteVector message = random.Bytes(length);
        // These are the same piece sizes as for the other MACs, written out for the fixed 8-byte
        // block of DES.
        random.InPieces(message, std::vector<size_t>{1, 7, 8, 9, 24}[length % 5],
                        [&](ByteView piece) { mac->Update(piece); });
        ASSERT_EQ(ToHex(mac->Final()), ToHex(ModelX919(key, message)));
    }

    // With one key, or two equal halves, the last two steps cancel.
    const ByteVector half = random.Bytes(8);
    const ByteVector message = random.Bytes(29);
    // With equal keys the final decryption and encryption undo each other, so plain CBC-MAC under
    // the one key gives the expected value.
    cbcMAC->SetKey(half);
    const std::string expected = MACOf(*cbcMAC, message);
    // The object still holds the 16-byte key of the loop above. An 8-byte key must replace both
    // halves; if the old second half stayed in use, the MAC would differ from the expected one.
    mac->SetKey(half);
    EXPECT_EQ(MACOf(*mac, message), expected);
    mac->SetKey(Concatenated({half, half}));
    EXPECT_EQ(MACOf(*mac, message), expected);
}

TEST(BlockCipherMACs, RefuseCiphersAndKeysTheyCannotUse)
{
    // Triple DES has the same block size as DES, so its refusal shows that the constructor looks
    // at more than the block size.
    EXPECT_THROW_TEXT(X919MAC(GetBlockCipher("TDEA")), std::invalid_argument, "X9.19 MAC only supports DES");
    EXPECT_THROW_TEXT(X919MAC(GetBlockCipher("AES-128")), std::invalid_argument, "X9.19 MAC only supports DES");
    EXPECT_THROW_TEXT(CMAC(std::make_unique<FourByteCipher>()), std::invalid_argument,
                      "Can't use the cipher Fake in CMAC");

    // CMAC and CBC-MAC go by the key lengths of their cipher, so CMAC with TDEA takes two or three
    // 8-byte keys. X919-MAC has lengths of its own, one or two DES keys, and refuses the 24 bytes
    // that TDEA would accept.
    const struct {
        const char* mac;
        std::vector<size_t> accepted;
        std::vector<size_t> refused;
    } rows[] = {
        {"X919-MAC", {8, 16}, {0, 7, 9, 15, 24}},
        {"CMAC(AES-128)", {16}, {0, 15, 17, 32}},
        {"CMAC(TDEA)", {16, 24}, {8, 17, 32}},
        {"CBC-MAC(DES)", {8}, {0, 7, 16}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mac);
        const std::unique_ptr<MessageAuthenticationCode> mac = GetMAC(row.mac);
        // The good keys are set first, so each refused length meets an object that already has a
        // key.
        for (const size_t length : row.accepted) EXPECT_NO_THROW(mac->SetKey(ByteVector(length, 0x01)));
        for (const size_t length : row.refused) {
            EXPECT_THROW_TEXT(mac->SetKey(ByteVector(length, 0x01)), InvalidKeyLength,
                              std::string(row.mac) + " can't accept a key of length " + std::to_string(length));
        }
    }
}

TEST(MACLookup, BuildsTheMACsByNameWithTheirInnerAlgorithms)
{
    AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
    // X919-MAC ignores its arguments, even ones that make no sense for it, and gives its bare name
    // back. The other MACs need exactly one argument; with none or two the lookup finds nothing.
    const struct {
        const char* request;
        const char* name; // Null when the request is not a MAC of the default provider.
        size_t outputLength;
    } rows[] = {
        {"CMAC(AES-128)", "CMAC(AES-128)", 16},
        {"CMAC(TDEA)", "CMAC(TDEA)", 8},
        {"CBC-MAC(DES)", "CBC-MAC(DES)", 8},
        {"HMAC(SHA-256)", "HMAC(SHA-256)", 32},
        {"HMAC(GOST34311(SBox1))", "HMAC(GOST34311(SBox1))", 32},
        {"X919-MAC", "X919-MAC", 8},
        {"X919-MAC(DES)", "X919-MAC", 8},
        {"X919-MAC(AES-128,x)", "X919-MAC", 8},
        {"HMAC", nullptr, 0},
        {"HMAC(SHA-1,SHA-256)", nullptr, 0},
        {"CMAC", nullptr, 0},
        {"CBC-MAC(DES,DES)", nullptr, 0},
        {"PMAC(AES-128)", nullptr, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.request);
        const std::unique_ptr<MessageAuthenticationCode> mac = FindBaseMAC(SCANName(row.request), factory);
        // The factory makes the inner cipher or hash. A request that fits no MAC gives an empty
        // pointer, while a known MAC with an unknown cipher throws, as the last check of this test
        // shows.
        if (!row.name) {
            EXPECT_FALSE(mac);
            continue;
        }
        ASSERT_TRUE(mac);
        EXPECT_EQ(mac->Name(), row.name);
        EXPECT_EQ(mac->OutputLength(), row.outputLength);
        EXPECT_EQ(mac->Clone()->Name(), row.name);
    }
    EXPECT_THROW_TEXT(FindBaseMAC(SCANName("CMAC(NoCipher)"), factory), AlgorithmNotFound,
                      "Could not find any algorithm NoCipher");
}

TEST(MACProcessor, BuildsTheNamedMACKeyedAndSendsItWholeUnlessCut)
{
    RandomData random(9797);
    const ByteVector key = random.Bytes(16);
    const ByteVector message = random.Bytes(24);
    const ByteVector expected = ModelX919(key, message);
    // Each pair is the length asked for and the number of bytes that come out. 0 asks for the
    // whole MAC, 20 exceeds its 8 bytes and gives them all, and 4 keeps the first four.
    for (const auto& [outputLength, kept] : {std::pair<size_t, size_t>{8, 8}, {0, 8}, {20, 8}, {4, 4}}) {
        SCOPED_TRACE(outputLength);
        auto processor = std::make_unique<MACProcessor>("X919-MAC(DES)", key, outputLength);
        // The name has to be read here, since moving the processor into the channel leaves this
        // pointer empty. It comes from the MAC that was built, so the argument DES is gone.
        EXPECT_EQ(processor->Name(), "X919-MAC");
        Channel channel(std::move(processor));
        // Both messages go in before either MAC is read; ReadAll then picks each result by its
        // message number, counted from 0.
        channel.ProcessMessage(message);
        channel.ProcessMessage(message);
        EXPECT_EQ(ToHex(channel.ReadAll(0)), ToHex(ByteView(expected).first(kept)));
        // The key stays for the next message.
        EXPECT_EQ(ToHex(channel.ReadAll(1)), ToHex(ByteView(expected).first(kept)));
    }
    // The constructor sets the key itself, so a wrong length is reported at once, before any
    // message is processed.
    EXPECT_THROW_TEXT(MACProcessor("X919-MAC(DES)", ByteVector(12)), InvalidKeyLength,
                      "X919-MAC can't accept a key of length 12");
    EXPECT_THROW_TEXT(MACProcessor("CMAC(AES-128)", ByteVector(24)), InvalidKeyLength,
                      "CMAC(AES-128) can't accept a key of length 24");
    // These MACs take no IV. SetIV refuses one of 8 bytes but accepts an empty one, so a caller
    // may pass an empty IV along without asking what kind of processor it has.
    EXPECT_THROW_TEXT(MACProcessor("X919-MAC(DES)", key).SetIV(ByteVector(8)), InvalidIVLength,
                      "IV length 8 is invalid for X919-MAC");
    EXPECT_THROW_TEXT(MACProcessor("HMAC(SHA-1)", key).SetIV(ByteVector(8)), InvalidIVLength,
                      "IV length 8 is invalid for HMAC(SHA-1)");
    EXPECT_NO_THROW(MACProcessor("HMAC(SHA-1)", key).SetIV({}));
}
