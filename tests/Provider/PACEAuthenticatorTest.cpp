/*
 * Drives the terminal's side of PACE once the nonce is mapped: key agreement, exchange of tokens
 * and release of the session keys, checked against the values in pace.txt. TerminalKeys puts the
 * terminal's private key on the mapped domain, Start hands those keys to an authenticator, and the
 * tests call Agree, ComputeToken and VerifyToken on it. The session keys are read from the entity,
 * not the authenticator, and are expected only once VerifyToken has accepted the chip's token.
 */
#include "Provider/MappedDomain.h"
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/Slots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// The terminal's ephemeral keys of a worked example, on its mapped domain.
Handle<IEACEphemeralKeys> TerminalKeys(const Case& example)
{
    auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
    Require(keys->SetParameters(example.Text("protocol").c_str()));
    Require(keys->SetDomain(In(MappedDomainOf(example))));
    Require(keys->SetPrivateKey(In(example.Bytes("terminal_private"))));
    return keys;
}

// The authenticator is a plain pointer that lives with the entity, so the entity must stay here
// for as long as the authenticator is used.
struct PACERun {
    Handle<IPACE> entity = Create<IPACE>(EntityType::PACE);
    IPACEAuthenticator* authenticator = nullptr;
    Handle<IEACEphemeralKeys> keys;
};

/// A PACE run of the example, initialised with the terminal's keys.
PACERun Start(const Case& example)
{
    PACERun run;
    Require(run.entity->GetAuthenticator(&run.authenticator));
    run.keys = TerminalKeys(example);
    Require(run.authenticator->Init(run.keys));
    return run;
}

// Passes both outputs, because a null one is answered with WrongParameter even when there are no
// keys.
void ExpectNoSessionKeys(IPACE& entity)
{
    Blob kEnc;
    Blob kMac;
    EXPECT_EQ(entity.GetSessionKeys(kEnc.Out(), kMac.Out()), Status::WrongState);
}

} // namespace

TEST(PACEAuthenticator, RunsTheWorkedExamplesToTheirTokensAndSessionKeys)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        PACERun run = Start(example);
        Blob identifier;
        ASSERT_EQ(run.authenticator->Agree(In(example.Bytes("chip_public")), identifier.Out()), Status::Ok);
        EXPECT_EQ(identifier.Bytes(), example.Bytes("chip_key_identifier"));
        Blob token;
        ASSERT_EQ(run.authenticator->ComputeToken(token.Out()), Status::Ok);
        EXPECT_EQ(token.Bytes(), example.Bytes("terminal_token"));
        // Sending the terminal's token proves nothing of the chip.
        ExpectNoSessionKeys(*run.entity);
        EXPECT_EQ(run.authenticator->VerifyToken(In(example.Bytes("chip_token"))), Status::Ok);
        Blob kEnc;
        Blob kMac;
        ASSERT_EQ(run.entity->GetSessionKeys(kEnc.Out(), kMac.Out()), Status::Ok);
        EXPECT_EQ(kEnc.Bytes(), example.Bytes("k_enc"));
        EXPECT_EQ(kMac.Bytes(), example.Bytes("k_mac"));
    }
}

TEST(PACEAuthenticator, GivesAChipWithAWrongTokenNoSessionKeys)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        const ByteVector right = example.Bytes("chip_token");
        ByteVector flipped = right;
        // In an eight-byte token this is the last byte, which a comparison that stops early would
        // miss.
        flipped[7] ^= 0x01;
        // The shorter token is a prefix of the right one, and the right one is a prefix of the
        // longer: comparing only the common length would accept both.
        const ByteVector shorter(right.begin(), right.end() - 1);
        ByteVector longer = right;
        longer.push_back(0x00);
        for (const ByteVector& wrong : {flipped, shorter, longer}) {
            PACERun run = Start(example);
            ASSERT_EQ(run.authenticator->Agree(In(example.Bytes("chip_public")), nullptr), Status::Ok);
            EXPECT_EQ(run.authenticator->VerifyToken(In(wrong)), Status::OutOfMemory);
            ExpectNoSessionKeys(*run.entity);
            // The refused token has ended the run, so a chip gets one try for each agreement.
            EXPECT_EQ(run.authenticator->VerifyToken(In(right)), Status::WrongState);
        }
    }
}

TEST(PACEAuthenticator, AnswersStepsOutOfOrderWithWrongState)
{
    const Case example = ReadCases("pace.txt").front();
    auto entity = Create<IPACE>(EntityType::PACE);
    IPACEAuthenticator* authenticator = nullptr;
    ASSERT_EQ(entity->GetAuthenticator(&authenticator), Status::Ok);
    Blob out;
    // The arguments of these three calls are good ones, so only the missing Init can cause the
    // refusal.
    EXPECT_EQ(authenticator->Agree(In(example.Bytes("chip_public")), nullptr), Status::WrongState);
    EXPECT_EQ(authenticator->ComputeToken(out.Out()), Status::WrongState);
    EXPECT_EQ(authenticator->VerifyToken(In(example.Bytes("chip_token"))), Status::WrongState);
    ExpectNoSessionKeys(*entity);
    Blob kEnc;
    EXPECT_EQ(entity->GetSessionKeys(kEnc.Out(), nullptr), Status::WrongParameter);
    // These keys have no protocol, domain or private key yet.
    EXPECT_EQ(authenticator->Init(Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys)), Status::WrongState);
    // An entity of another type, whose slots are not those of the keys, is not called.
    const auto generator = Create<IPACEKeysGenerator>(EntityType::PACEKeysGenerator);
    Require(generator->SetPassword(example.Text("protocol").c_str(), example.Text("domain").c_str(), "123456",
                                   PasswordType::CAN));
    // Only the static type is false here: the pointer still leads to the generator, as when a host
    // passes the wrong entity.
    EXPECT_EQ(authenticator->Init(reinterpret_cast<IEACEphemeralKeys*>(static_cast<IZARNEntity*>(generator))),
              Status::WrongState);
    // The generator still works after the refused Init.
    EXPECT_EQ(generator->SetNonce(In(example.Bytes("nonce"))), Status::Ok);

    auto keys = TerminalKeys(example);
    ASSERT_EQ(authenticator->Init(keys), Status::Ok);
    // Drops the keys from the authenticator only: the caller's entity stays usable, and the next
    // Init takes it again.
    authenticator->ReleaseKey();
    EXPECT_EQ(authenticator->Agree(In(example.Bytes("chip_public")), nullptr), Status::WrongState);
    EXPECT_EQ(authenticator->ComputeToken(out.Out()), Status::WrongState);

    // A new role forgets the run.
    ASSERT_EQ(authenticator->Init(keys), Status::Ok);
    ASSERT_EQ(authenticator->Agree(In(example.Bytes("chip_public")), nullptr), Status::Ok);
    // Keys that the chip has not proved to hold open no channel.
    ExpectNoSessionKeys(*entity);
    // The chip's token can be verified without computing the terminal's token first.
    ASSERT_EQ(authenticator->VerifyToken(In(example.Bytes("chip_token"))), Status::Ok);
    // A refused role leaves the run as it was, so the verified keys can still be read.
    EXPECT_EQ(entity->SetRole(3), Status::WrongParameter);
    ASSERT_EQ(entity->GetSessionKeys(kEnc.Out(), out.Out()), Status::Ok);
    // Nor does a new run keep the keys of the last.
    ASSERT_EQ(authenticator->Init(keys), Status::Ok);
    ExpectNoSessionKeys(*entity);
    ASSERT_EQ(authenticator->Agree(In(example.Bytes("chip_public")), nullptr), Status::Ok);
    ASSERT_EQ(authenticator->VerifyToken(In(example.Bytes("chip_token"))), Status::Ok);
    // Verified keys exist again at this point, so their loss below comes from the change of role.
    ASSERT_EQ(entity->SetRole(1), Status::Ok);
    ExpectNoSessionKeys(*entity);
}

TEST(PACEAuthenticator, RefusesTheTerminalsOwnKeyAndIntegratedMappingInRoleOne)
{
    const std::vector<Case> examples = ReadCases("pace.txt");
    PACERun run = Start(examples.front());
    Blob publicKey;
    ASSERT_EQ(run.keys->GetPublicKey(publicKey.Out()), Status::Ok);
    // A chip that echoes the terminal's key sends a valid member of the group, so this is
    // WrongParameter and not the TransformationFailed that a key outside the group gets.
    EXPECT_EQ(run.authenticator->Agree(In(publicKey.Bytes()), nullptr), Status::WrongParameter);
    ExpectNoSessionKeys(*run.entity);

    const auto integrated = std::ranges::find_if(
        examples, [](const Case& example) { return example.Text("protocol") == "0.4.0.127.0.7.2.2.4.4.2"; });
    ASSERT_NE(integrated, examples.end());
    auto keys = TerminalKeys(*integrated);
    // The authenticator is fetched again after each SetRole, so that no pointer from the role
    // before is used.
    ASSERT_EQ(run.entity->SetRole(1), Status::Ok);
    ASSERT_EQ(run.entity->GetAuthenticator(&run.authenticator), Status::Ok);
    // The same keys are accepted in role 2 below, so it is the role that rules them out.
    EXPECT_EQ(run.authenticator->Init(keys), Status::WrongParameter);
    ASSERT_EQ(run.entity->SetRole(2), Status::Ok);
    ASSERT_EQ(run.entity->GetAuthenticator(&run.authenticator), Status::Ok);
    EXPECT_EQ(run.authenticator->Init(keys), Status::Ok);
}

TEST(PACEAuthenticator, GivesAHostileChipKeyNoSessionKeys)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        const ByteVector chipKey = example.Bytes("chip_public");
        ByteVector offCurve = chipKey;
        // In an uncompressed point this byte belongs to y. A given x has only y and p - y on the
        // curve, so changing y by 2^20 takes the point off it.
        offCurve[chipKey.size() - 3] ^= 0x10;
        // An uncompressed point is 0x04 and two coordinates of equal length, so its size is odd: 1
        // + 2 * 32 = 65 bytes on a 256-bit curve. A finite field key of 1024 bits has 128 bytes,
        // which is even.
        const bool ecdh = chipKey.size() % 2 == 1 && chipKey[0] == 0x04;
        ByteVector one(chipKey.size(), 0x00);
        one.back() = 0x01;
        // A single 0x00 encodes the point at infinity. Like the 1 in a finite field, it would give
        // the same shared secret for every private key, one that anybody can know without a
        // password. Zero is no member of the multiplicative group.
        const std::vector<ByteVector> hostile = ecdh ? std::vector<ByteVector>{offCurve, {0x00}}
                                                     : std::vector<ByteVector>{one, ByteVector(chipKey.size(), 0x00)};
        for (const ByteVector& key : hostile) {
            PACERun run = Start(example);
            // After a good agreement too, so that its keys do not outlive a hostile one.
            ASSERT_EQ(run.authenticator->Agree(In(chipKey), nullptr), Status::Ok);
            EXPECT_EQ(run.authenticator->Agree(In(key), nullptr), Status::TransformationFailed);
            ExpectNoSessionKeys(*run.entity);
            Blob token;
            EXPECT_EQ(run.authenticator->ComputeToken(token.Out()), Status::WrongState);
        }
    }
}

// As a host in C sees it: the slot numbers are the contract. The keys then open an EAC channel of their suite.
TEST(PACEAuthenticator, RunsBySlotNumberAndOpensAnEACChannel)
{
    const Case example = ReadCases("pace.txt").front(); // ICAO Doc 9303-11, G.1: ECDH, AES-128
    IZARNEntity* entity = nullptr;
    Require(Library().CreateEntity(EntityType::PACE, &entity));
    void* pace = entity;
    void* authenticator = nullptr;
    // Slots 3 and 4 of the entity are GetSessionKeys and GetAuthenticator; slots 2, 4, 5 and 6 of
    // the authenticator are Init, Agree, ComputeToken and VerifyToken. Moving a method in either
    // interface breaks this test and such hosts.
    ASSERT_EQ(CallSlot<StatusCode>(pace, 4, &authenticator), Status::Ok);
    auto keys = TerminalKeys(example);
    // No declared signature converts an argument behind a void pointer, so the cast itself must
    // yield the pointer type that the slot expects.
    ASSERT_EQ(CallSlot<StatusCode>(authenticator, 2, static_cast<IEACEphemeralKeys*>(keys)), Status::Ok);
    const ByteVector chipKey = example.Bytes("chip_public");
    Blob identifier;
    ASSERT_EQ((CallSlot<StatusCode>(authenticator, 4, static_cast<const HostBlob*>(In(chipKey)), identifier.Out())),
              Status::Ok);
    EXPECT_EQ(identifier.Bytes(), example.Bytes("chip_key_identifier"));
    Blob token;
    ASSERT_EQ(CallSlot<StatusCode>(authenticator, 5, token.Out()), Status::Ok);
    EXPECT_EQ(token.Bytes(), example.Bytes("terminal_token"));
    const ByteVector chipToken = example.Bytes("chip_token");
    ASSERT_EQ(CallSlot<StatusCode>(authenticator, 6, static_cast<const HostBlob*>(In(chipToken))), Status::Ok);
    Blob kEnc;
    Blob kMac;
    ASSERT_EQ((CallSlot<StatusCode>(pace, 3, kEnc.Out(), kMac.Out())), Status::Ok);
    EXPECT_EQ(kEnc.Bytes(), example.Bytes("k_enc"));
    CallSlot<void>(authenticator, 0); // Does nothing: the authenticator lives with its entity.
    // No Handle owns this entity, so the test releases it by hand. The authenticator must not be
    // called after this, while the session keys stay in the test's own blobs for the channel
    // below.
    CallSlot<void>(pace, 0);

    auto channel = Create<IEACSecureMessaging>(EntityType::EACSecureMessaging);
    EXPECT_EQ(channel->Init(2, In(kEnc.Bytes()), In(kMac.Bytes())), Status::Ok);
}
