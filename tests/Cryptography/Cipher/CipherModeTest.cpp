/*
 * Checks the cipher processors that are looked up by name, in block, chained and stream modes. The
 * Ciphers and Modes tables give the combinations; ReferenceEncryption computes the expected
 * ciphertext with OpenSSL or a model, and RunInPieces sends the same message through a Channel in
 * random pieces. In the OpenSSL comparison, decryption starts from the reference ciphertext and
 * not from the processor's own output, so a mistake shared by both directions still shows. The
 * remaining tests fix the names, exception texts, key and IV lengths, chaining between messages,
 * and the block cipher lookups.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Pipes/Channel.h"
#include "Common/Runtime/LibraryState.h"
#include "Cryptography/Cipher/CipherFactory.h"
#include "ModeModels.h"
#include "OpenSSLCiphers.h"
#include "Support/Cases.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <iostream>

using namespace ZARNBase;

namespace {

// Both lengths are in bytes. The name alone does not identify a row: TDEA stands in the table with
// 16-byte and 24-byte keys, and only the key handed over tells the two apart.
struct Cipher {
    std::string name;
    size_t keyLength;
    size_t blockSize;
};

// Several tests take Ciphers[0] and pair it with 16-byte keys and the text AES-128, so the first
// row has to stay as it is. New rows can go anywhere after it.
const Cipher Ciphers[] = {
    {"AES-128", 16, 16}, {"AES-192", 24, 16}, {"AES-256", 32, 16}, {"TDEA", 16, 8}, {"TDEA", 24, 8}, {"DES", 8, 8},
};

// Ciphertext stealing is entered as the padding "CTS" of CBC, because that is where the algorithm
// name carries it. Code that branches on CBC therefore has to look at the padding too.
struct Mode {
    std::string mode;
    std::string padding; // Empty for the modes without one.
};

// The number in a CFB mode counts bits. 8 and 32 bits fit into the 8-byte blocks as well as the
// 16-byte ones, so each row can be combined with each cipher above.
const Mode Modes[] = {
    {"ECB", "NoPadding"}, {"ECB", "PKCS7"}, {"ECB", "X923"}, {"ECB", "OneAndZeros"},
    {"CBC", "NoPadding"}, {"CBC", "PKCS7"}, {"CBC", "X923"}, {"CBC", "OneAndZeros"},
    {"CBC", "CTS"},       {"CFB", ""},      {"CFB(8)", ""},  {"CFB(32)", ""},
    {"OFB", ""},          {"CTR-BE", ""},
};

std::string AlgorithmText(const std::string& cipher, const Mode& mode)
{
    // Gives "AES-128/CBC/PKCS7" with a padding and "AES-128/CFB(8)" without one. The slash belongs
    // to the padding, so a mode without padding gets no trailing slash.
    return cipher + "/" + mode.mode + (mode.padding.empty() ? "" : "/" + mode.padding);
}

/// The segment of a CFB mode text, in bytes.
size_t Segment(const std::string& mode, size_t blockSize)
{
    // Skips the four characters "CFB(" and lets stoul stop at the closing bracket: "CFB(32)" gives
    // 32 / 8 = 4 bytes. Call it for CFB modes only, since a text such as "OFB" is too short for
    // substr(4) and throws.
    return mode == "CFB" ? blockSize : std::stoul(mode.substr(4)) / 8;
}

/// OpenSSL's encryption for the combinations it has, and the models over OpenSSL's block function for the others.
ByteVector ReferenceEncryption(const Cipher& cipher, const Mode& mode, ByteView key, ByteView iv, ByteView message)
{
    // The key length takes part in choosing the OpenSSL name, since the cipher name does not tell
    // the two TDEA rows apart.
    const std::string base = OpenSSLCipherName(cipher.name, cipher.keyLength);
    const auto has = [&](const std::string& suffix) { return OpenSSLHas(base + suffix); };
    // The models get nothing but this unpadded ECB encryption. It refers to the locals and
    // parameters of this call, so it must not be kept beyond the return.
    const BlockFunction blocks = [&](ByteView in) { return OpenSSLCrypt(base + "-ECB", key, {}, in, true); };
    // OpenSSL reads a whole block of IV, while OFB and CTR-BE are also tested with shorter ones.
    // The resize appends zeros: a 5-byte IV for AES is followed by 11 zero bytes.
    ByteVector fullIV(iv.begin(), iv.end());
    fullIV.resize(cipher.blockSize);

    if (mode.mode == "ECB" || (mode.mode == "CBC" && mode.padding != "CTS")) {
        const std::string name = base + "-" + mode.mode;
        // ECB has no chain, so the IV is dropped here whatever the caller passed.
        const ByteView chain = mode.mode == "CBC" ? iv : ByteView();
        // OpenSSL adds PKCS7 itself. For the other paddings the message is padded by the model
        // first and then encrypted with OpenSSL's own padding left off, or it would be padded
        // twice.
        if (mode.padding == "PKCS7") return OpenSSLCrypt(name, key, chain, message, true, {.pkcs7 = true});
        return OpenSSLCrypt(name, key, chain, ModelPad(mode.padding, message, cipher.blockSize), true);
    }
    if (mode.padding == "CTS") {
        // CS3 is the variant that swaps the last two ciphertext blocks even when the message is a
        // whole number of blocks. Another variant would differ for some lengths, for example 32
        // bytes with AES.
        if (has("-CBC-CTS")) return OpenSSLCrypt(base + "-CBC-CTS", key, iv, message, true, {.ctsMode = "CS3"});
        return ModelCTS(blocks, iv, message);
    }
    if (mode.mode.starts_with("CFB")) {
        const size_t segment = Segment(mode.mode, cipher.blockSize);
        // The plain CFB of OpenSSL feeds back a whole block, so it fits only if the segment is 16
        // bytes for AES or 8 for DES and TDEA.
        if (segment == cipher.blockSize) return OpenSSLCrypt(base + "-CFB", key, iv, message, true);
        if (segment == 1 && has("-CFB8")) return OpenSSLCrypt(base + "-CFB8", key, iv, message, true);
        // Takes the segments left over, such as the 4 bytes of CFB(32), and the one-byte segment
        // where OpenSSL has no CFB8 for the cipher.
        return ModelCFB(blocks, iv, segment, message);
    }
    if (mode.mode == "OFB") return OpenSSLCrypt(base + "-OFB", key, fullIV, message, true);
    if (has("-CTR")) return OpenSSLCrypt(base + "-CTR", key, fullIV, message, true);
    // Reached when OpenSSL has no CTR under this base name. The model is given the IV at its
    // original length together with the block size, not the extended copy.
    return ModelCTR(blocks, iv, cipher.blockSize, message);
}

/// A message that the mode can take: whole blocks without padding, more than a block with ciphertext stealing, and
/// now and then one long enough to cross the batches inside the processors.
size_t MessageLength(const Cipher& cipher, const Mode& mode, RandomData& random)
{
    // About one message in eight is long, from 4096 to 12287 bytes. The others stay below twelve
    // blocks, which is 0 to 191 bytes for AES, so short and empty messages come up often.
    const size_t length = random.Below(8) == 0 ? 4096 + random.Below(2 * 4096) : random.Below(12 * cipher.blockSize);
    // An empty ciphertext is refused, so an empty message cannot come back.
    if (mode.padding == "NoPadding") return std::max(length - length % cipher.blockSize, cipher.blockSize);
    // Stealing needs one byte more than a block, so 17 is the least for AES. The line before
    // rounds down instead: 37 bytes become 32, and 9 bytes are raised to 16.
    if (mode.padding == "CTS") return std::max(length, cipher.blockSize + 1);
    // Zero is allowed here: a padding turns an empty message into one block, and a stream mode
    // turns it into an empty ciphertext.
    return length;
}

std::unique_ptr<KeyedProcessor> Keyed(const std::string& algorithm, ByteView key, ByteView iv,
                                      CipherDirection direction)
{
    // Key and IV are already set on the processor that comes back. A length that does not fit
    // throws from this call, before any data is written.
    return GetKeyedCipherProcessor(algorithm, key, iv, direction);
}

/// The messages through one processor in a channel, each written in pieces of random sizes up to `largest`.
std::vector<ByteVector> RunInPieces(std::unique_ptr<KeyedProcessor> processor, const std::vector<ByteVector>& messages,
                                    RandomData& random, size_t largest)
{
    // The channel takes over the processor, and the same processor serves all the messages.
    // Whatever chain or keystream state it holds is carried from one message to the next, which
    // the chaining test relies on.
    Channel channel(std::move(processor));
    std::vector<ByteVector> outputs;
    for (const ByteVector& message : messages) {
        channel.BeginMessage();
        random.InPieces(message, largest, [&](ByteView piece) { channel.Write(piece); });
        channel.EndMessage();
        // Reading only the last message after each EndMessage keeps outputs[i] the counterpart of
        // messages[i].
        outputs.push_back(ToVector(channel.ReadAll(Channel::LastMessage)));
    }
    return outputs;
}

ByteVector RunInPieces(std::unique_ptr<KeyedProcessor> processor, const ByteVector& message, RandomData& random,
                       size_t largest)
{
    // One message goes in, so exactly one output comes back and front() has an element, even if
    // that output is empty.
    return RunInPieces(std::move(processor), std::vector<ByteVector>{message}, random, largest).front();
}

bool OpenSSLKnows(const Cipher& cipher)
{
    // ECB is the one to ask for, because the block function behind the models is built on it. A
    // missing cipher is reported and skipped, so the test still passes on an OpenSSL without DES.
    if (OpenSSLHas(OpenSSLCipherName(cipher.name, cipher.keyLength) + "-ECB")) return true;
    std::cout << "OpenSSL lacks " << cipher.name << " (no legacy provider); its published vectors test it alone\n";
    return false;
}

} // namespace

TEST(CipherModes, GiveThePublishedMessages)
{
    for (const Case& example : ReadCases("cipher-modes.txt")) {
        SCOPED_TRACE(example.Name());
        const std::string algorithm = example.Text("algorithm");
        const ByteVector key = example.Bytes("key");
        // Cases without an "iv" entry, as ECB needs, pass an empty IV.
        const ByteVector iv = example.Has("iv") ? example.Bytes("iv") : ByteVector();
        const ByteVector plaintext = example.Bytes("plaintext");
        const ByteVector ciphertext = example.Bytes("ciphertext");
        EXPECT_EQ(ToHex(RunThroughChannel(Keyed(algorithm, key, iv, CipherDirection::Encrypt), plaintext)),
                  ToHex(ciphertext));
        // Decrypts the ciphertext of the case and not the output of the encryption above, so each
        // direction is held to the recorded data by itself.
        EXPECT_EQ(ToHex(RunThroughChannel(Keyed(algorithm, key, iv, CipherDirection::Decrypt), ciphertext)),
                  ToHex(plaintext));
    }
}

TEST(CipherModes, AgreeWithOpenSSLInEveryModeAndPaddingWrittenInPiecesOfAnySize)
{
    RandomData random;
    for (const Cipher& cipher : Ciphers) {
        if (!OpenSSLKnows(cipher)) continue;
        const size_t bs = cipher.blockSize;
        // The sizes lie around the block boundary, where buffering goes wrong most easily: 1, 15,
        // 16, 17, 49 and 5000 for AES. Each is an upper limit, and the pieces themselves vary
        // below it.
        const size_t pieceSizes[] = {1, bs - 1, bs, bs + 1, 3 * bs + 1, 5000};
        for (const Mode& mode : Modes) {
            const std::string algorithm = AlgorithmText(cipher.name, mode);
            for (int round = 0; round < 12; ++round) {
                const ByteVector key = random.Bytes(cipher.keyLength);
                // The stream modes take IVs of any length up to a block.
                const bool anyIV = mode.mode == "OFB" || mode.mode == "CTR-BE";
                // Below(bs + 1) can return the block size itself, so for OFB and CTR-BE the IV
                // runs from empty to a full block. CBC and CFB get exactly one block, ECB none.
                const ByteVector iv = random.Bytes(mode.mode == "ECB" ? 0 : anyIV ? random.Below(bs + 1) : bs);
                const ByteVector plaintext = random.Bytes(MessageLength(cipher, mode, random));
                const size_t largest = pieceSizes[random.Below(std::size(pieceSizes))];
                // The trace holds the lengths and the piece limit, which is what tells one failing
                // round from another among the twelve of each mode.
                SCOPED_TRACE(algorithm + " with " + std::to_string(plaintext.size()) + " bytes in pieces up to " +
                             std::to_string(largest) + ", IV of " + std::to_string(iv.size()));

                const ByteVector ciphertext = ReferenceEncryption(cipher, mode, key, iv, plaintext);
                EXPECT_EQ(
                    ToHex(RunInPieces(Keyed(algorithm, key, iv, CipherDirection::Encrypt), plaintext, random, largest)),
                    ToHex(ciphertext));
                EXPECT_EQ(ToHex(RunInPieces(Keyed(algorithm, key, iv, CipherDirection::Decrypt), ciphertext, random,
                                            largest)),
                          ToHex(plaintext));
            }
        }
    }
}

TEST(CipherModes, RunGOST28147InEveryModeAsTheModelsDo)
{
    RandomData random(6);
    // This instance provides the block function of the models, so the test compares the modes and
    // not the cipher itself. The cipher is compared with its own model in the GOST 28147 tests.
    const std::unique_ptr<BlockCipher> gost = GetBlockCipher("GOST28147(SBox1)");
    const Cipher cipher{"GOST28147(SBox1)", 32, 8};
    for (const Mode& mode : Modes) {
        const std::string algorithm = AlgorithmText(cipher.name, mode);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(algorithm + " round " + std::to_string(round));
            const ByteVector key = random.Bytes(32);
            const ByteVector iv = random.Bytes(mode.mode == "ECB" ? 0 : 8);
            const ByteVector plaintext = random.Bytes(MessageLength(cipher, mode, random));
            // The key has to be set before the models run, since the lambda below encrypts with
            // whatever key the shared instance holds at that moment.
            gost->SetKey(key);
            const BlockFunction blocks = [&](ByteView in) {
                // The output is given its full size first, because EncryptBlocks writes into the
                // memory it is handed.
                ByteVector out(in.size());
                gost->EncryptBlocks(in, out);
                return out;
            };
            ByteVector expected;
            // The conditions exclude one another, so one of them fills the expectation for each
            // row of Modes. A new mode needs a line here, or the expectation stays empty.
            if (mode.mode == "ECB") expected = blocks(ModelPad(mode.padding, plaintext, 8));
            if (mode.mode == "CBC") {
                expected = mode.padding == "CTS" ? ModelCTS(blocks, iv, plaintext)
                                                 : ModelCBC(blocks, iv, ModelPad(mode.padding, plaintext, 8));
            }
            // With a block of 8 bytes the segments are 8 for CFB, 1 for CFB(8) and 4 for CFB(32).
            if (mode.mode.starts_with("CFB")) expected = ModelCFB(blocks, iv, Segment(mode.mode, 8), plaintext);
            if (mode.mode == "OFB") expected = ModelOFB(blocks, iv, 8, plaintext);
            if (mode.mode == "CTR-BE") expected = ModelCTR(blocks, iv, 8, plaintext);

            // Pieces of up to 13 bytes end before, on and after the 8-byte block boundary.
            const ByteVector ciphertext =
                RunInPieces(Keyed(algorithm, key, iv, CipherDirection::Encrypt), plaintext, random, 13);
            EXPECT_EQ(ToHex(ciphertext), ToHex(expected));
            EXPECT_EQ(ToHex(RunInPieces(Keyed(algorithm, key, iv, CipherDirection::Decrypt), ciphertext, random, 13)),
                      ToHex(plaintext));
        }
    }
}

TEST(CipherModes, ContinueTheChainOrKeystreamIntoTheNextMessage)
{
    RandomData random(7);
    // The modes below add nothing at the end of a message. With a padding, the joined outputs
    // would contain extra blocks and could not equal the encryption of the joined messages.
    const Cipher& cipher = Ciphers[0];
    for (const Mode& mode :
         std::vector<Mode>{{"CBC", "NoPadding"}, {"CFB", ""}, {"CFB(8)", ""}, {"OFB", ""}, {"CTR-BE", ""}}) {
        const std::string algorithm = AlgorithmText(cipher.name, mode);
        SCOPED_TRACE(algorithm);
        const ByteVector key = random.Bytes(16);
        const ByteVector iv = random.Bytes(16);
        // NoPadding takes whole blocks, so its messages have 80, 112 and 640 bytes. The stream
        // modes get 5, 7 and 40 bytes, so that the second message has to go on in the middle of a
        // block, at byte 5.
        const size_t unit = mode.padding == "NoPadding" ? 16 : 1;
        const std::vector<ByteVector> messages = {random.Bytes(5 * unit), random.Bytes(7 * unit),
                                                  random.Bytes(40 * unit)};
        ByteVector whole;
        for (const ByteVector& message : messages) whole.insert(whole.end(), message.begin(), message.end());
        ByteVector joined;
        for (const ByteVector& out :
             RunInPieces(Keyed(algorithm, key, iv, CipherDirection::Encrypt), messages, random, 9))
            joined.insert(joined.end(), out.begin(), out.end());
        // The reference encrypts the three messages as one. A processor that went back to the IV
        // at a message boundary would differ from the second message on.
        EXPECT_EQ(ToHex(joined), ToHex(ReferenceEncryption(cipher, mode, key, iv, whole)));
    }
}

TEST(CipherModes, TellTheirNames)
{
    // The text for the lookup is on the left and the resulting Name() on the right. CBC without a
    // padding becomes PKCS7 and ECB becomes NoPadding, stealing drops the CBC, OFB and CTR-BE wrap
    // the cipher in brackets, and CFB leaves out its segment size.
    const std::pair<const char*, const char*> cases[] = {
        {"AES-128/CBC", "AES-128/CBC/PKCS7"},
        {"AES-128/ECB", "AES-128/ECB/NoPadding"},
        {"AES-128/CBC/CTS", "AES-128/CTS"},
        {"AES-128/OFB", "OFB(AES-128)"},
        {"AES-128/CTR-BE", "CTR-BE(AES-128)"},
        {"AES-128/CFB", "AES-128/CFB"},
        {"TDEA/CFB(8)", "TDEA/CFB"},
        {"DES/ECB/X923", "DES/ECB/X923"},
        {"GOST28147(SBox1)/CBC/OneAndZeros", "GOST28147(SBox1)/CBC/OneAndZeros"},
    };
    for (const auto& [algorithm, name] : cases) {
        for (const CipherDirection direction : {CipherDirection::Encrypt, CipherDirection::Decrypt}) {
            EXPECT_EQ(GetCipherProcessor(algorithm, direction)->Name(), name) << algorithm;
        }
    }
}

TEST(CipherModes, RefuseNamesThatNoProviderOffers)
{
    // The exception type depends on what is wrong: AlgorithmNotFound for names that nothing
    // answers to, InvalidAlgorithmName for malformed names or a padding on a stream mode, and
    // std::invalid_argument for a bad feedback size.
    const auto get = [](const char* algorithm) { return GetCipherProcessor(algorithm, CipherDirection::Encrypt); };
    EXPECT_THROW_TEXT(get("AES-128"), AlgorithmNotFound, "Could not find any algorithm AES-128");
    EXPECT_THROW_TEXT(get("AES-128/ECB/CTS"), AlgorithmNotFound, "Could not find any algorithm AES-128/ECB/CTS");
    EXPECT_THROW_TEXT(get("AES-128/CBC/PKCS7/X"), AlgorithmNotFound,
                      "Could not find any algorithm AES-128/CBC/PKCS7/X");
    EXPECT_THROW_TEXT(get("Serpent/CBC"), AlgorithmNotFound, "Could not find any algorithm Serpent/CBC");
    // The message ends in "/NoPadding" although the caller gave no padding: the default is filled
    // in before the lookup fails.
    EXPECT_THROW_TEXT(get("AES-128/XTS"), AlgorithmNotFound, "Could not find any algorithm AES-128/XTS/NoPadding");
    // Padding names are case-sensitive, and here the message quotes the padding alone instead of
    // the whole text.
    EXPECT_THROW_TEXT(get("AES-128/CBC/pkcs7"), AlgorithmNotFound, "Could not find any algorithm pkcs7");
    EXPECT_THROW_TEXT(get("AES-128/CFB(8,1)"), AlgorithmNotFound,
                      "Could not find any algorithm AES-128/CFB(8,1)/NoPadding");
    EXPECT_THROW_TEXT(get("AES-128/OFB/PKCS7"), InvalidAlgorithmName, "Invalid algorithm name - AES-128/OFB/PKCS7");
    EXPECT_THROW_TEXT(get("AES-128/CFB/PKCS7"), InvalidAlgorithmName, "Invalid algorithm name - AES-128/CFB/PKCS7");
    // The size must be whole bytes and no more than a block: 12 bits are one and a half bytes, 136
    // bits are 17 bytes against 16 for AES, and 72 bits are 9 against 8 for TDEA.
    EXPECT_THROW_TEXT(get("AES-128/CFB(12)"), std::invalid_argument, "Invalid feedback size 12");
    EXPECT_THROW_TEXT(get("AES-128/CFB(136)"), std::invalid_argument, "Invalid feedback size 136");
    EXPECT_THROW_TEXT(get("TDEA/CFB(72)"), std::invalid_argument, "Invalid feedback size 72");
    EXPECT_THROW(get("AES-128/CFB(8"), InvalidAlgorithmName);
    EXPECT_THROW_TEXT(get(""), InvalidAlgorithmName, "Invalid algorithm name - ");
}

TEST(CipherModes, RefuseKeysAndIVsOfTheWrongLength)
{
    // Sixteen bytes suit AES-128 and the shorter TDEA key alike, so the IV is the only thing wrong
    // in the calls below.
    const ByteVector key(16);
    const auto keyed = [&](const char* algorithm, size_t ivLength) {
        return GetKeyedCipherProcessor(algorithm, key, ByteVector(ivLength), CipherDirection::Encrypt);
    };
    EXPECT_THROW_TEXT(keyed("AES-128/CBC/PKCS7", 8), InvalidIVLength, "IV length 8 is invalid for AES-128/CBC/PKCS7");
    EXPECT_THROW_TEXT(keyed("AES-128/CBC/NoPadding", 17), InvalidIVLength,
                      "IV length 17 is invalid for AES-128/CBC/NoPadding");
    EXPECT_THROW_TEXT(keyed("TDEA/CBC/NoPadding", 16), InvalidIVLength,
                      "IV length 16 is invalid for TDEA/CBC/NoPadding");
    EXPECT_THROW_TEXT(keyed("AES-128/ECB", 16), InvalidIVLength, "IV length 16 is invalid for AES-128/ECB/NoPadding");
    // The exceptions quote the processor's Name() and not the text it was requested by, hence
    // "AES-128/CTS" and, further down, "OFB(AES-128)".
    EXPECT_THROW_TEXT(keyed("AES-128/CBC/CTS", 15), InvalidIVLength, "IV length 15 is invalid for AES-128/CTS");
    EXPECT_THROW_TEXT(keyed("AES-128/CFB", 8), InvalidIVLength, "IV length 8 is invalid for AES-128/CFB");
    // OFB and CTR-BE take any IV up to a block, so only a longer one is refused, at 17 bytes.
    EXPECT_THROW_TEXT(keyed("AES-128/OFB", 17), InvalidIVLength, "IV length 17 is invalid for OFB(AES-128)");
    EXPECT_THROW_TEXT(keyed("AES-128/CTR-BE", 17), InvalidIVLength, "IV length 17 is invalid for CTR-BE(AES-128)");

    const std::unique_ptr<KeyedProcessor> cfb = GetCipherProcessor("AES-128/CFB", CipherDirection::Encrypt);
    // An explicit SetIV with an empty IV is refused for CFB. That differs from creating a keyed
    // CBC processor with an empty IV, which is accepted and starts from zeros.
    EXPECT_THROW_TEXT(cfb->SetIV({}), InvalidIVLength, "IV length 0 is invalid for AES-128/CFB");
    EXPECT_TRUE(cfb->ValidIVLength(16));
    EXPECT_FALSE(cfb->ValidKeyLength(15));
    EXPECT_TRUE(cfb->ValidKeyLength(16));

    // The key length is refused in the name of the block cipher, without mode or padding.
    EXPECT_THROW_TEXT(GetKeyedCipherProcessor("AES-256/CBC", ByteVector(16), {}, CipherDirection::Decrypt),
                      InvalidKeyLength, "AES-256 can't accept a key of length 16");
    EXPECT_THROW(GetKeyedCipherProcessor("AES-128/OFB", ByteVector(24), {}, CipherDirection::Decrypt),
                 InvalidKeyLength);
}

TEST(CipherModes, StartFromZerosWithoutAnIV)
{
    const ByteVector key(16, 0x42);
    // 40 bytes are two and a half AES blocks, so both the padding and the stealing have a partial
    // block to deal with.
    const ByteVector message(40, 0x17);
    const ByteVector zeros(16);
    const Cipher& aes = Ciphers[0];
    for (const Mode& mode : std::vector<Mode>{{"CBC", "PKCS7"}, {"CBC", "CTS"}, {"OFB", ""}, {"CTR-BE", ""}}) {
        const std::string algorithm = AlgorithmText("AES-128", mode);
        // The processor gets no IV at all, while the reference gets 16 explicit zero bytes. Equal
        // output shows that leaving it out means zeros and not a random or missing chain.
        EXPECT_EQ(ToHex(RunThroughChannel(Keyed(algorithm, key, {}, CipherDirection::Encrypt), message)),
                  ToHex(ReferenceEncryption(aes, mode, key, zeros, message)))
            << algorithm;
    }
}

TEST(CipherModes, RefuseCiphertextsThatAreShortTruncatedOrBadlyPadded)
{
    const ByteVector key(16, 0x42);
    const ByteVector iv(16, 0x24);
    const auto decrypt = [&](const std::string& algorithm, ByteView ciphertext) {
        // ECB refuses an IV, so it must get an empty one. The search needs the slash after ECB, so
        // algorithm texts passed here have to spell out their padding.
        const bool chained = algorithm.find("/ECB/") == std::string::npos;
        return RunThroughChannel(Keyed(algorithm, key, chained ? ByteView(iv) : ByteView(), CipherDirection::Decrypt),
                                 ciphertext);
    };
    // An empty ciphertext raises a plain runtime_error, unlike the DecodingError for one that is
    // cut inside a block.
    EXPECT_THROW_TEXT(decrypt("AES-128/ECB/NoPadding", {}), std::runtime_error, "Not enough final input");
    EXPECT_THROW_TEXT(decrypt("AES-128/CBC/PKCS7", {}), std::runtime_error, "Not enough final input");
    EXPECT_THROW_TEXT(decrypt("AES-128/ECB/NoPadding", ByteVector(15)), DecodingError,
                      "Decoding error - AES-128/ECB/NoPadding cipher text not multiple of block size");
    EXPECT_THROW_TEXT(decrypt("AES-128/CBC/PKCS7", ByteVector(47)), DecodingError,
                      "Decoding error - AES-128/CBC/PKCS7 cipher text not multiple of block size");

    // Last blocks that decrypt to a wrong padding.
    const std::pair<const char*, ByteVector> badLastBlocks[] = {
        {"PKCS7", FromHex("00112233445566778899AABBCCDDEE00")},
        {"PKCS7", FromHex("00112233445566778899AABBCCDDEE11")},
        {"PKCS7", FromHex("00112233445566778899AABBCC030203")},
        {"X923", FromHex("00112233445566778899AABBCCDDEE00")},
        {"X923", FromHex("00112233445566778899AABBCC010003")},
        {"OneAndZeros", FromHex("00000000000000000000000000000000")},
        {"OneAndZeros", FromHex("00112233445566778899AABBCC800001")},
    };
    // PKCS7 fails on a count of 0, on 0x11 = 17, which is more than a block, and on a count of 3
    // whose middle byte is 02. X923 fails on a count of 0 and on a filler byte that is not zero.
    // OneAndZeros fails with no 80 at all and with a 01 after it.
    for (const auto& [padding, last] : badLastBlocks) {
        ByteVector plaintext(16, 0x10);
        plaintext.insert(plaintext.end(), last.begin(), last.end());
        // OpenSSL's padding is off here, so the faulty last block is encrypted unchanged. The
        // valid block in front makes sure that the last block is the one examined.
        const ByteVector ciphertext = OpenSSLCrypt("AES-128-CBC", key, iv, plaintext, true);
        EXPECT_THROW_TEXT(decrypt(std::string("AES-128/CBC/") + padding, ciphertext), DecodingError,
                          std::string("Decoding error - ") + padding)
            << ToHex(last);
    }
}

TEST(CipherModes, RefuseToStealFromOneBlockOrLess)
{
    for (const auto& [cipher, blockSize] : {std::pair<std::string, size_t>{"AES-128", 16}, {"TDEA", 8}}) {
        const std::string algorithm = cipher + "/CBC/CTS";
        // A length of exactly one block is refused as well, because there is no further block to
        // steal for. For AES the lengths are 0, 1, 15 and 16, for TDEA 0, 1, 7 and 8.
        for (const size_t length : {size_t{0}, size_t{1}, blockSize - 1, blockSize}) {
            SCOPED_TRACE(algorithm + " with " + std::to_string(length) + " bytes");
            const ByteVector key(cipher == "TDEA" ? 24 : 16, 0x42);
            const ByteVector message(length, 0x33);
            EXPECT_THROW_TEXT(RunThroughChannel(Keyed(algorithm, key, {}, CipherDirection::Encrypt), message),
                              EncodingError, "Encoding error - " + cipher + "/CTS: insufficient Data To Encrypt");
            EXPECT_THROW_TEXT(RunThroughChannel(Keyed(algorithm, key, {}, CipherDirection::Decrypt), message),
                              DecodingError, "Decoding error - " + cipher + "/CTS: insufficient Data To Decrypt");
        }
    }
}

TEST(CipherModes, SendTheWholeBlocksBeforeRefusingAnUnpaddedRemainder)
{
    const ByteVector key = FromHex("0123456789ABCDEF23456789ABCDEF01456789ABCDEF0123");
    const ByteVector iv(8, 0x5A);
    // Twelve bytes are one TDEA block and a remainder of four.
    const ByteVector message(12, 0x61);
    Channel channel(Keyed("TDEA/CBC/NoPadding", key, iv, CipherDirection::Encrypt));
    channel.BeginMessage();
    channel.Write(message);
    // The remainder is refused only at the end of the message, since until then more bytes could
    // have completed the block.
    EXPECT_THROW_TEXT(channel.EndMessage(), EncodingError,
                      "Encoding error - TDEA/CBC/NoPadding padding method not to full block size");
    // The first 8 bytes had already been passed on when the exception came, so a receiver must not
    // take output as proof that the message succeeded.
    const ByteVector firstBlock = OpenSSLCrypt("DES-EDE3-CBC", key, iv, ByteView(message).first(8), true);
    EXPECT_EQ(ToHex(channel.ReadAll()), ToHex(firstBlock));
}

TEST(CipherLookups, AnswerBlockSizes)
{
    EXPECT_EQ(BlockSizeOf("TDEA"), 8u);
    EXPECT_EQ(BlockSizeOf("DES"), 8u);
    EXPECT_EQ(BlockSizeOf("AES-128"), 16u);
    EXPECT_EQ(BlockSizeOf("AES-256"), 16u);
    EXPECT_EQ(BlockSizeOf("GOST28147"), 8u);
    EXPECT_EQ(BlockSizeOf("AES-192"), 16u);
    EXPECT_EQ(BlockSizeOf("GOST28147(SBox1)"), 8u);
    // A hash answers the block its compression takes, not its digest length.
    EXPECT_EQ(BlockSizeOf("SHA-1"), 64u);
    EXPECT_EQ(BlockSizeOf("SHA-256"), 64u);
    EXPECT_EQ(BlockSizeOf("SHA-512"), 128u);
    EXPECT_EQ(BlockSizeOf("GOST34311"), 32u);
    // The checksum is found but works on no blocks, so it answers 0. Names that are not found, and
    // the MAC name below, throw instead.
    EXPECT_EQ(BlockSizeOf("CRC32"), 0u);
    EXPECT_THROW_TEXT(BlockSizeOf("Blowfish"), AlgorithmNotFound, "Could not find any algorithm Blowfish");
    EXPECT_THROW_TEXT(BlockSizeOf("HMAC(SHA-1)"), AlgorithmNotFound, "Could not find any algorithm HMAC(SHA-1)");
}

TEST(CipherLookups, TheDefaultProviderOffersExactlyItsBlockCiphers)
{
    AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
    for (const char* name : {"AES-128", "AES-192", "AES-256", "DES", "TDEA", "GOST28147", "GOST28147(PRNGSBox2)"}) {
        // PrototypeBlockCipher reports an unknown name with a null pointer and not an exception,
        // so the result has to be checked before use, hence the ASSERT.
        const BlockCipher* prototype = factory.PrototypeBlockCipher(name);
        ASSERT_NE(prototype, nullptr) << name;
        EXPECT_EQ(prototype->Name(), name);
    }
    // Names must match exactly, including case. SHA-1 has a block size in the test above, yet it
    // is not a block cipher and gives null here.
    for (const char* name : {"aes-128", "AES", "AES-512", "DES3", "GOST", "SHA-1"}) {
        EXPECT_EQ(factory.PrototypeBlockCipher(name), nullptr) << name;
    }
}

namespace {

/// Gathers what reaches it.
class Collector final : public ZARNBase::Processor {
public:
    explicit Collector(ByteVector& bytes) : m_bytes(bytes) {}

    std::string Name() const override { return "Collector"; }
    void Write(ByteSpan bytes) override { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

private:
    // Only a reference is held, so the vector must outlive the collector and the processor it is
    // attached to.
    ByteVector& m_bytes;
};

} // namespace

TEST(CipherModes, ANewIVDropsTheInputHeldBack)
{
    RandomData random(8);
    const ByteVector key = random.Bytes(16);
    const ByteVector firstIV = random.Bytes(16);
    const ByteVector secondIV = random.Bytes(16);
    const ByteVector message = random.Bytes(40);
    const Cipher& aes = Ciphers[0];
    for (const Mode& mode : std::vector<Mode>{{"CBC", "PKCS7"}, {"CBC", "CTS"}}) {
        SCOPED_TRACE(mode.padding);
        // Declared before the processor so that it is destroyed after it, as the attached
        // collector writes into it.
        ByteVector out;
        const std::unique_ptr<KeyedProcessor> processor =
            Keyed(AlgorithmText("AES-128", mode), key, firstIV, CipherDirection::Encrypt);
        processor->AttachAtEnd(std::make_unique<Collector>(out));
        // Five bytes are less than a block, so the processor holds them back and nothing reaches
        // the collector yet.
        processor->Write(random.Bytes(5));
        processor->SetIV(secondIV);
        processor->Write(message);
        processor->EndMessage();
        // If SetIV kept the five bytes, the output would cover 45 bytes instead of 40 and differ
        // from the first block on.
        EXPECT_EQ(ToHex(out), ToHex(ReferenceEncryption(aes, mode, key, secondIV, message)));
    }
}
