/*
 * Runs chip authentication with the keys of worked examples and checks when it gives session keys
 * and when it refuses them. TerminalKeys builds the terminal's ephemeral keys, Start passes them
 * to Init, and Agree then takes the chip's public key. In version 1 the session keys are ready
 * after Agree; in version 2 they are held back until VerifyToken has accepted the chip's token.
 * The refusal tests end by asking for session keys, since a status code alone would not show that
 * none were kept.
 */
#include "Support/Cases.h"
#include "Support/Host.h"

#include <gtest/gtest.h>

namespace {

/// The terminal's ephemeral keys of a worked example.
Handle<IEACEphemeralKeys> TerminalKeys(const Case& example, const std::string& protocol)
{
    // The order matters: the keys refuse a domain before the protocol is set, and a private key
    // before the domain. EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
    EXPECT_EQ(keys->SetParameters(protocol.c_str()), Status::Ok);
    EXPECT_EQ(keys->SetDomainByName(example.Text("domain").c_str()), Status::Ok);
    EXPECT_EQ(keys->SetPrivateKey(In(example.Bytes("terminal_private"))), Status::Ok);
    return keys;
}

// The authenticator is obtained from the entity and is not released here, so the two are kept
// together and the entity's handle stays alive while the pointer is used.
struct CARun {
    Handle<IChipAuthentication> entity;
    ICAAuthenticator* authenticator = nullptr;
};

/// A chip authentication in a version, initialised with the example's keys.
CARun Start(const Case& example, int32_t version, const std::string& protocol)
{
    CARun run{Create<IChipAuthentication>(EntityType::ChipAuthentication)};
    EXPECT_EQ(run.entity->SetVersion(version), Status::Ok);
    EXPECT_EQ(run.entity->GetAuthenticator(&run.authenticator), Status::Ok);
    // The handle to the terminal keys is a temporary that ends with this statement, so the entity
    // itself has to hold on to what Agree needs later.
    EXPECT_EQ(run.authenticator->Init(TerminalKeys(example, protocol)), Status::Ok);
    return run;
}

CARun Start(const Case& example, int32_t version)
{
    return Start(example, version, example.Text("protocol"));
}

// Leaves out the cases that have no chip key, since Agree has nothing to work on there.
std::vector<Case> KeyedCases()
{
    std::vector<Case> cases;
    for (const Case& example : ReadCases("chip-authentication.txt"))
        if (example.Has("chip_public")) cases.push_back(example);
    return cases;
}

// Both outputs are given, so that the answer can only be about the state and not about a missing
// argument.
void ExpectNoSessionKeys(IChipAuthentication& entity)
{
    Blob kEnc, kMac;
    EXPECT_EQ(entity.GetSessionKeys(kEnc.Out(), kMac.Out()), Status::WrongState);
}

} // namespace

TEST(ChipAuthentication, GivesTheWorkedExamplesSessionKeysInBothVersions)
{
    for (const Case& example : KeyedCases()) {
        SCOPED_TRACE(example.Name());
        CARun v1 = Start(example, 1);
        ASSERT_EQ(v1.authenticator->Agree(In(example.Bytes("chip_public"))), Status::Ok);
        Blob kEnc, kMac;
        ASSERT_EQ(v1.entity->GetSessionKeys(kEnc.Out(), kMac.Out()), Status::Ok);
        EXPECT_EQ(ToHex(kEnc.Bytes()), example.Text("v1_k_enc"));
        EXPECT_EQ(ToHex(kMac.Bytes()), example.Text("v1_k_mac"));
        // Version 1 has no token step, so even the right version 2 token is answered with
        // NotSupported.
        EXPECT_EQ(v1.authenticator->VerifyToken(In(example.Bytes("v2_token")), In(example.Bytes("v2_nonce"))),
                  Status::NotSupported);
        // A new run keeps nothing of the last.
        ASSERT_EQ(v1.authenticator->Init(TerminalKeys(example, example.Text("protocol"))), Status::Ok);
        ExpectNoSessionKeys(*v1.entity);

        CARun v2 = Start(example, 2);
        ASSERT_EQ(v2.authenticator->Agree(In(example.Bytes("chip_public"))), Status::Ok);
        // The agreement has succeeded, but in version 2 the chip has proved nothing until its
        // token is checked.
        ExpectNoSessionKeys(*v2.entity);
        ASSERT_EQ(v2.authenticator->VerifyToken(In(example.Bytes("v2_token")), In(example.Bytes("v2_nonce"))),
                  Status::Ok);
        ASSERT_EQ(v2.entity->GetSessionKeys(kEnc.Out(), kMac.Out()), Status::Ok);
        EXPECT_EQ(ToHex(kEnc.Bytes()), example.Text("v2_k_enc"));
        EXPECT_EQ(ToHex(kMac.Bytes()), example.Text("v2_k_mac"));
    }
}

TEST(ChipAuthentication, GivesAChipWithAWrongTokenOrNonceNoSessionKeys)
{
    for (const Case& example : KeyedCases()) {
        SCOPED_TRACE(example.Name());
        const ByteVector token = example.Bytes("v2_token");
        const ByteVector nonce = example.Bytes("v2_nonce");
        ByteVector altered = token;
        altered[3] ^= 0x40;
        // The longer token begins with the whole right one, and the shorter one is its beginning.
        // A comparison over the common length alone would accept both.
        ByteVector longer = token;
        longer.push_back(0);
        const ByteVector shorter(token.begin(), token.end() - 1);
        for (const ByteVector& wrong : {altered, longer, shorter}) {
            CARun run = Start(example, 2);
            ASSERT_EQ(run.authenticator->Agree(In(example.Bytes("chip_public"))), Status::Ok);
            EXPECT_EQ(run.authenticator->VerifyToken(In(wrong), In(nonce)), Status::OutOfMemory);
            ExpectNoSessionKeys(*run.entity);
        }
        // A fresh run with the right token, so that only the nonce, one byte short, can cause the
        // refusal.
        CARun run = Start(example, 2);
        ASSERT_EQ(run.authenticator->Agree(In(example.Bytes("chip_public"))), Status::Ok);
        EXPECT_EQ(run.authenticator->VerifyToken(In(token), In(ByteVector(nonce.begin(), nonce.end() - 1))),
                  Status::WrongParameter);
        ExpectNoSessionKeys(*run.entity);
    }
}

TEST(ChipAuthentication, GivesAChipKeyOffTheDomainNoSecureChannel)
{
    for (const Case& example : KeyedCases()) {
        SCOPED_TRACE(example.Name());
        // rfind from position 0 looks only at the start of the name: "MODP/BSI/1024" gives 0 and
        // means DH, while "Brainpool256r1" gives npos and means a curve.
        const bool ec = example.Text("domain").rfind("MODP/", 0) != 0;
        const ByteVector chipKey = example.Bytes("chip_public");
        ByteVector changed = chipKey;
        // In a 65-byte point the middle is index 32, the last byte of X, so the format byte stays
        // valid and only the curve equation fails.
        changed[changed.size() / 2] ^= 0x01;
        // A changed DH value leaves the subgroup of order q, a changed coordinate the curve.
        std::vector<ByteVector> refused = {ByteVector{0x00}, ByteVector{0x01}, changed};
        if (ec) refused.emplace_back(chipKey.begin(), chipKey.end() - 1); // A point needs its whole encoding.
        for (int32_t version : {1, 2}) {
            // The values 0 and 1 would give a DH secret that is the same for every private key, so
            // they must be refused although they are smaller than p. For a curve, a lone 0x00
            // encodes the point at infinity.
            for (const ByteVector& hostile : refused) {
                SCOPED_TRACE(ToHex(hostile));
                CARun run = Start(example, version);
                EXPECT_EQ(run.authenticator->Agree(In(hostile)), Status::TransformationFailed);
                ExpectNoSessionKeys(*run.entity);
            }
        }
    }
}

TEST(ChipAuthentication, AnswersStepsOutOfOrderAndBadArgumentsWithStatusCodes)
{
    // Needs at least one keyed case in the file, as back() has no answer for an empty vector.
    const Case example = KeyedCases().back();
    auto entity = Create<IChipAuthentication>(EntityType::ChipAuthentication);
    EXPECT_EQ(entity->SetVersion(3), Status::WrongParameter);
    EXPECT_EQ(entity->GetAuthenticator(nullptr), Status::WrongParameter);
    ICAAuthenticator* authenticator = nullptr;
    ASSERT_EQ(entity->GetAuthenticator(&authenticator), Status::Ok);
    EXPECT_EQ(authenticator->Agree(In(example.Bytes("chip_public"))), Status::WrongState);
    EXPECT_EQ(authenticator->Init(nullptr), Status::WrongParameter);
    // These keys have no protocol, domain or private value yet. Init refuses them at once and does
    // not leave it to Agree.
    EXPECT_EQ(authenticator->Init(Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys)), Status::WrongState);
    const auto generator = Create<IZARNEntity>(EntityType::PACEKeysGenerator);
    // The pointer has the right static type but leads to another kind of entity, so Init has to
    // find out for itself what it was given.
    EXPECT_EQ(authenticator->Init(reinterpret_cast<IEACEphemeralKeys*>(static_cast<IZARNEntity*>(generator))),
              Status::WrongState);
    ASSERT_EQ(authenticator->Init(TerminalKeys(example, example.Text("protocol"))), Status::Ok);
    EXPECT_EQ(authenticator->Agree(nullptr), Status::WrongParameter);
    // A fresh entity runs version 2, and the token comes after the agreement.
    EXPECT_EQ(authenticator->VerifyToken(In(example.Bytes("v2_token")), In(example.Bytes("v2_nonce"))),
              Status::TransformationFailed);
    EXPECT_EQ(authenticator->VerifyToken(nullptr, In(example.Bytes("v2_nonce"))), Status::WrongParameter);
    Blob kEnc;
    // There are no session keys at this point either, so WrongParameter shows that the arguments
    // are checked before the state.
    EXPECT_EQ(entity->GetSessionKeys(kEnc.Out(), nullptr), Status::WrongParameter);
    // Releasing the key undoes Init, and Agree answers as it did before the first Init.
    authenticator->ReleaseKey();
    EXPECT_EQ(authenticator->Agree(In(example.Bytes("chip_public"))), Status::WrongState);

    // Keys of a PACE protocol are no chip-authentication keys.
    CARun pace = Start(example, 1, "0.4.0.127.0.7.2.2.4.2.2");
    // Start expects Init to accept these keys, so the protocol is refused only when the agreement
    // is made.
    EXPECT_EQ(pace.authenticator->Agree(In(example.Bytes("chip_public"))), Status::TransformationFailed);
    ExpectNoSessionKeys(*pace.entity);
}
