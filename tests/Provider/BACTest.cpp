/*
 * Runs the provider's BAC entity against the worked example in bac.txt, and then against steps out
 * of order, altered answers and bad arguments. MRZ information or a key seed gives the entity its
 * keys, BuildAuthentication makes the 40 bytes for the chip, and CheckResponse turns the chip's
 * answer into the session seed. Only after that do GetSessionKeys and GetSendSequenceCounter
 * answer. The authenticator comes from the entity and works on the entity's state, so a step taken
 * on one changes what the other answers. Each test creates its own entity, and no state passes
 * between them.
 */
#include "Support/Cases.h"
#include "Support/Host.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>

namespace {

// Takes the first case of the file; at() throws when there is none, so an empty file ends the test
// instead of giving it an invalid case.
Case WorkedExample()
{
    return ReadCases("bac.txt").at(0);
}

} // namespace

TEST(BAC, RunsTheWorkedExampleOfICAODoc9303)
{
    const Case example = WorkedExample();
    const auto bac = Create<IBAC>(EntityType::BAC);
    const ByteVector mrz = ToBytes(example.Text("mrz_information"));
    ASSERT_EQ(bac->SetMRZInformation(mrz.data(), static_cast<uint32_t>(mrz.size())), Status::Ok);

    Blob kEnc, kMac;
    // The seed comes straight from the example and not from the MRZ set above, so a mismatch here
    // points to the key derivation and not to the hashing of the MRZ.
    ASSERT_EQ(bac->DeriveKeys(example.Bytes("key_seed").data(), kEnc.Out(), kMac.Out()), Status::Ok);
    EXPECT_EQ(kEnc.Bytes(), example.Bytes("k_enc"));
    EXPECT_EQ(kMac.Bytes(), example.Bytes("k_mac"));

    IBACAuthenticator* authenticator = nullptr;
    ASSERT_EQ(bac->GetAuthenticator(&authenticator), Status::Ok);
    // RND.IFD (8 bytes), RND.ICC (8) and K.IFD (16) encrypt to 32 bytes, and the MAC over them
    // adds 8, which makes 40.
    std::array<uint8_t, 40> authentication{};
    ASSERT_EQ(authenticator->BuildAuthentication(example.Bytes("rnd_icc").data(), example.Bytes("rnd_ifd").data(),
                                                 example.Bytes("k_ifd").data(), authentication.data()),
              Status::Ok);
    EXPECT_EQ(ToVector(authentication), example.Bytes("authentication"));

    // The seed is K.IFD XOR the K.ICC found in the answer, so it exists only once the answer has
    // been decrypted and checked.
    std::array<uint8_t, 16> seed{};
    ASSERT_EQ(authenticator->CheckResponse(example.Bytes("response").data(), seed.data()), Status::Ok);
    EXPECT_EQ(ToVector(seed), example.Bytes("session_seed"));

    Blob ksEnc, ksMac;
    ASSERT_EQ(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), Status::Ok);
    EXPECT_EQ(ksEnc.Bytes(), example.Bytes("ks_enc"));
    EXPECT_EQ(ksMac.Bytes(), example.Bytes("ks_mac"));
    // The counter joins the last four bytes of RND.ICC and the last four of RND.IFD, so it too
    // depends on the challenges of this run.
    std::array<uint8_t, 8> counter{};
    ASSERT_EQ(bac->GetSendSequenceCounter(counter.data()), Status::Ok);
    EXPECT_EQ(ToVector(counter), example.Bytes("counter"));
}

TEST(BAC, GivesNothingBeforeTheStepThatMakesItsInputs)
{
    const Case example = WorkedExample();
    const auto bac = Create<IBAC>(EntityType::BAC);
    IBACAuthenticator* authenticator = nullptr;
    ASSERT_EQ(bac->GetAuthenticator(&authenticator), Status::Ok);
    ASSERT_EQ(bac->SetKeySeed(example.Bytes("key_seed").data()), Status::Ok);

    std::array<uint8_t, 16> seed{};
    std::array<uint8_t, 8> counter{};
    Blob ksEnc, ksMac;
    // The key seed is already set, so WrongState here means that no challenge has been built yet,
    // not that the keys are missing.
    EXPECT_EQ(authenticator->CheckResponse(example.Bytes("response").data(), seed.data()), Status::WrongState);
    EXPECT_EQ(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), Status::WrongState);
    EXPECT_EQ(bac->GetSendSequenceCounter(counter.data()), Status::WrongState);

    std::array<uint8_t, 40> authentication{};
    ASSERT_EQ(authenticator->BuildAuthentication(example.Bytes("rnd_icc").data(), example.Bytes("rnd_ifd").data(),
                                                 example.Bytes("k_ifd").data(), authentication.data()),
              Status::Ok);
    // A built authentication fixes only the terminal's half of the seed. The chip's half is still
    // unknown, so session keys must still be refused, and the refusals must leave both blobs
    // empty.
    EXPECT_EQ(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), Status::WrongState);
    EXPECT_TRUE(ksEnc.Bytes().empty());
    EXPECT_TRUE(ksMac.Bytes().empty());
}

TEST(BAC, RefusesAnAnswerThatIsChangedOrDoesNotEchoItsChallenge)
{
    const Case example = WorkedExample();
    const auto bac = Create<IBAC>(EntityType::BAC);
    IBACAuthenticator* authenticator = nullptr;
    ASSERT_EQ(bac->GetAuthenticator(&authenticator), Status::Ok);
    ASSERT_EQ(bac->SetKeySeed(example.Bytes("key_seed").data()), Status::Ok);
    std::array<uint8_t, 40> authentication{};
    ASSERT_EQ(authenticator->BuildAuthentication(example.Bytes("rnd_icc").data(), example.Bytes("rnd_ifd").data(),
                                                 example.Bytes("k_ifd").data(), authentication.data()),
              Status::Ok);

    // Bytes 0 to 31 are the cryptogram and 32 to 39 the MAC, so the indexes touch the start,
    // middle and end of the first and the last byte of the second. Every round alters a fresh
    // copy, so exactly one bit is wrong each time.
    for (const size_t index : {0, 15, 31, 39}) {
        ByteVector response = example.Bytes("response");
        response[index] ^= 0x01;
        std::array<uint8_t, 16> seed{};
        EXPECT_EQ(authenticator->CheckResponse(response.data(), seed.data()), Status::TransformationFailed) << index;
        // A refused answer must not hand out a seed, not even one computed from the altered bytes.
        EXPECT_EQ(ToVector(seed), ByteVector(16, 0)) << index;
    }
    Blob ksEnc, ksMac;
    EXPECT_EQ(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), Status::WrongState);

    // Drawn challenges: the example's answer echoes another RND.IFD.
    std::array<uint8_t, 40> first{}, second{};
    // With both RND.IFD and K.IFD null the authenticator draws them itself, so two calls with the
    // same chip challenge must give different bytes.
    ASSERT_EQ(authenticator->BuildAuthentication(example.Bytes("rnd_icc").data(), nullptr, nullptr, first.data()),
              Status::Ok);
    ASSERT_EQ(authenticator->BuildAuthentication(example.Bytes("rnd_icc").data(), nullptr, nullptr, second.data()),
              Status::Ok);
    EXPECT_NE(first, second);
    std::array<uint8_t, 16> seed{};
    // The answer is unaltered and its MAC fits the same key seed, so the refusal must come from
    // comparing the echoed RND.IFD with the one drawn last.
    EXPECT_EQ(authenticator->CheckResponse(example.Bytes("response").data(), seed.data()),
              Status::TransformationFailed);
}

TEST(BAC, GivesANewAuthenticationNoSessionKeysUntilItsOwnAnswerIsChecked)
{
    const Case example = WorkedExample();
    const auto bac = Create<IBAC>(EntityType::BAC);
    IBACAuthenticator* authenticator = nullptr;
    ASSERT_EQ(bac->GetAuthenticator(&authenticator), Status::Ok);
    ASSERT_EQ(bac->SetKeySeed(example.Bytes("key_seed").data()), Status::Ok);
    std::array<uint8_t, 40> authentication{};
    std::array<uint8_t, 16> seed{};
    // An ASSERT that fails in the lambda leaves only the lambda, and the test goes on after the
    // call.
    const auto runTheExample = [&] {
        ASSERT_EQ(authenticator->BuildAuthentication(example.Bytes("rnd_icc").data(), example.Bytes("rnd_ifd").data(),
                                                     example.Bytes("k_ifd").data(), authentication.data()),
                  Status::Ok);
        ASSERT_EQ(authenticator->CheckResponse(example.Bytes("response").data(), seed.data()), Status::Ok);
    };
    runTheExample();
    Blob ksEnc, ksMac;
    // Shows that keys were there, so that the WrongState below means they were dropped and not
    // that they never existed.
    ASSERT_EQ(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), Status::Ok);

    // A second run, whose chip answers as in the first: its K.IFD with the first run's K.ICC is no one's seed.
    ASSERT_EQ(
        authenticator->BuildAuthentication(example.Bytes("rnd_icc").data(), nullptr, nullptr, authentication.data()),
        Status::Ok);
    // Building the next authentication is enough to drop the old session keys; they must not last
    // until its answer arrives.
    EXPECT_EQ(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), Status::WrongState);
    EXPECT_EQ(authenticator->CheckResponse(example.Bytes("response").data(), seed.data()),
              Status::TransformationFailed);
    EXPECT_EQ(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), Status::WrongState);

    // A refused answer does not spoil the entity: a full run afterwards gives the example's keys
    // again.
    runTheExample();
    ASSERT_EQ(bac->GetSessionKeys(ksEnc.Out(), ksMac.Out()), Status::Ok);
    EXPECT_EQ(ksEnc.Bytes(), example.Bytes("ks_enc"));
    EXPECT_EQ(ksMac.Bytes(), example.Bytes("ks_mac"));
}

TEST(BAC, ChecksItsArguments)
{
    const Case example = WorkedExample();
    const auto bac = Create<IBAC>(EntityType::BAC);
    // One valid byte to point at, so that the first call is wrong only in its length and the
    // second only in its pointer.
    const uint8_t mrz = '0';
    EXPECT_EQ(bac->SetMRZInformation(&mrz, 0), Status::WrongParameter);
    EXPECT_EQ(bac->SetMRZInformation(nullptr, 1), Status::WrongParameter);
    EXPECT_EQ(bac->SetKeySeed(nullptr), Status::WrongParameter);
    IBACAuthenticator* authenticator = nullptr;
    ASSERT_EQ(bac->GetAuthenticator(&authenticator), Status::Ok);
    std::array<uint8_t, 40> out{};
    const ByteVector rnd = example.Bytes("rnd_ifd");
    // RND.IFD and K.IFD must be given together or left out together; either one alone is refused.
    // The chip's challenge can never be left out.
    EXPECT_EQ(authenticator->BuildAuthentication(rnd.data(), rnd.data(), nullptr, out.data()), Status::WrongParameter);
    EXPECT_EQ(authenticator->BuildAuthentication(rnd.data(), nullptr, rnd.data(), out.data()), Status::WrongParameter);
    EXPECT_EQ(authenticator->BuildAuthentication(nullptr, nullptr, nullptr, out.data()), Status::WrongParameter);
}

TEST(BAC, DerivesKeysOfOddParity)
{
    const auto bac = Create<IBAC>(EntityType::BAC);
    // The other 13 bytes are zero. Parity is a rule for the derived keys, not for the seed.
    const std::array<uint8_t, 16> seed{0x00, 0xFF, 0x10};
    Blob kEnc, kMac;
    ASSERT_EQ(bac->DeriveKeys(seed.data(), kEnc.Out(), kMac.Out()), Status::Ok);
    for (const ByteVector& key : {kEnc.Bytes(), kMac.Bytes()}) {
        ASSERT_EQ(key.size(), 16u);
        // DES keeps the lowest bit of each key byte for parity. A byte 0xFF has eight bits set and
        // would have to become 0xFE, with seven, while 0x10 with its single bit already passes.
        for (const uint8_t byte : key) EXPECT_EQ(std::popcount(byte) % 2, 1);
    }
}
