/*
 * Drives the BAC, PACE, chip authentication and secure messaging entities by slot number instead
 * of through their C++ interfaces, and compares the answers with worked examples read from text
 * files. CreateRaw hands back an untyped object, CallSlot calls one function of its table, and
 * slot 0 ends an object that the test created. Results flow from one entity to the next as in a
 * terminal's run: BAC's keys and counter open a channel, and the domain mapped by the PACE
 * generator feeds the ephemeral keys. Some calls are made too early or after a reset, to check
 * that they are refused.
 */
#include "Support/Cases.h"
#include "Support/Host.h"
#include "Support/Slots.h"

#include <gtest/gtest.h>

#include <array>

// The protocol entities as a host in C sees them: a table of functions at the object's start, each called with the
// object as its first argument. The slot numbers are the contract.

namespace {

// Returns the object without an owner or a static type, so a test reaches it by slot number and
// has to end it itself through slot 0.
void* CreateRaw(EntityTypeCode code)
{
    IZARNEntity* entity = nullptr;
    Require(Library().CreateEntity(code, &entity));
    return entity;
}

// The result refers into cases. Callers pass the temporary vector of ReadCases, which dies at the
// end of the statement, so they must copy the result into a Case; a reference would dangle. An
// unknown name throws.
const Case& Named(const std::vector<Case>& cases, const std::string& name)
{
    for (const Case& each : cases) {
        if (each.Name() == name) return each;
    }
    throw std::runtime_error("no case " + name);
}

} // namespace

TEST(ProtocolSlots, RunBACAndItsChannelBySlotNumber)
{
    const Case example = ReadCases("bac.txt").at(0);
    void* bac = CreateRaw(EntityType::BAC);
    const ByteVector mrz = ToBytes(example.Text("mrz_information"));
    ASSERT_EQ((CallSlot<StatusCode>(bac, 3, mrz.data(), static_cast<uint32_t>(mrz.size()))), Status::Ok);
    void* authenticator = nullptr;
    ASSERT_EQ(CallSlot<StatusCode>(bac, 7, &authenticator), Status::Ok);
    std::array<uint8_t, 40> authentication{};
    // The 40 bytes are the 32-byte cryptogram of both nonces and the terminal's key material (8 +
    // 8 + 16) and an 8-byte MAC. The temporaries behind the data() pointers live until the end of
    // the statement, so they outlast the call.
    ASSERT_EQ((CallSlot<StatusCode>(authenticator, 2, example.Bytes("rnd_icc").data(), example.Bytes("rnd_ifd").data(),
                                    example.Bytes("k_ifd").data(), authentication.data())),
              Status::Ok);
    EXPECT_EQ(ToVector(authentication), example.Bytes("authentication"));
    std::array<uint8_t, 16> seed{};
    // The session keys depend on the key material in the chip's response, so this call comes
    // before the BAC is asked for them. The seed is not compared itself; an error in it would show
    // in the keys.
    ASSERT_EQ((CallSlot<StatusCode>(authenticator, 3, example.Bytes("response").data(), seed.data())), Status::Ok);
    Blob ksEnc, ksMac;
    ASSERT_EQ((CallSlot<StatusCode>(bac, 5, ksEnc.Out(), ksMac.Out())), Status::Ok);
    EXPECT_EQ(ksEnc.Bytes(), example.Bytes("ks_enc"));
    std::array<uint8_t, 8> counter{};
    ASSERT_EQ(CallSlot<StatusCode>(bac, 6, counter.data()), Status::Ok);
    EXPECT_EQ(ToVector(counter), example.Bytes("counter"));
    CallSlot<void>(authenticator, 0); // Does nothing: the authenticator lives with its BAC.

    const Case select = Named(ReadCases("secure-messaging.txt"), "ICAO 9303-11 D.4 select");
    void* channel = CreateRaw(EntityType::BACSecureMessaging);
    ASSERT_EQ(
        (CallSlot<StatusCode>(channel, 4, static_cast<const HostBlob*>(ksEnc), static_cast<const HostBlob*>(ksMac))),
        Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(channel, 6, static_cast<const uint8_t*>(counter.data())), Status::Ok);
    const ByteVector data = select.Bytes("data");
    const auto length = static_cast<uint32_t>(data.size());
    // The command points at its length instead of holding it, and a null pointer means that the
    // field is absent. Here Le is left out, and length and data must stay alive until the call
    // returns.
    const APDUCommand command{0x00, 0xA4, 0x02, 0x0C, &length, data.data(), nullptr};
    Blob protectedCommand;
    ASSERT_EQ((CallSlot<StatusCode>(channel, 2, &command, protectedCommand.Out())), Status::Ok);
    EXPECT_EQ(protectedCommand.Hex(), select.Text("protected_command"));
    std::array<uint8_t, 8> advanced{};
    ASSERT_EQ(CallSlot<StatusCode>(channel, 5, advanced.data()), Status::Ok);
    // Protecting one command steps the counter once, so this is the BAC counter, which ends in
    // C226, plus one.
    EXPECT_EQ(ToHex(advanced), "887022120C06C227");

    CallSlot<void>(channel, 0);
    CallSlot<void>(bac, 0);
}

TEST(ProtocolSlots, RunTheEACChannelBySlotNumber)
{
    const Case example = Named(ReadCases("secure-messaging.txt"), "suite 4");
    void* channel = CreateRaw(EntityType::EACSecureMessaging);
    const ByteVector kEnc = example.Bytes("k_enc");
    const ByteVector kMac = example.Bytes("k_mac");
    const ByteVector counter = example.Bytes("counter");
    ASSERT_EQ((CallSlot<StatusCode>(channel, 4, uint32_t{4}, static_cast<const HostBlob*>(In(kEnc)),
                                    static_cast<const HostBlob*>(In(kMac)))),
              Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(channel, 6), Status::Ok);            // Reset to zero ...
    // 0xFE is 254, so 254 steps from zero leave FE in the last byte without a carry. The assertion
    // after the loop compares just that byte; a difference in the higher ones would show in the
    // protected command.
    for (int step = 0; step < 0xFE; ++step) CallSlot<void>(channel, 7); // ... and step up to the example's counter.
    ASSERT_EQ(counter.back(), 0xFE);

    const ByteVector data = example.Bytes("data");
    const auto length = static_cast<uint32_t>(data.size());
    const uint32_t expected = 0;
    const APDUCommand command{0x00, 0x88, 0x00, 0x00, &length, data.data(), &expected};
    Blob protectedCommand;
    ASSERT_EQ((CallSlot<StatusCode>(channel, 2, &command, protectedCommand.Out())), Status::Ok);
    EXPECT_EQ(protectedCommand.Hex(), example.Text("protected_command"));

    const ByteVector body = example.Bytes("response_body");
    // The response carries a pointer and the status word but no length, so the library has to find
    // the end of the body from its data objects.
    const APDUResponse response{body.data(), 0x9000};
    Blob responseData;
    uint32_t statusWord = 0;
    ASSERT_EQ((CallSlot<StatusCode>(channel, 3, &response, responseData.Out(), &statusWord)), Status::Ok);
    EXPECT_EQ(statusWord, 0x9000u);
    EXPECT_EQ(responseData.Bytes(), example.Bytes("response_data"));

    // Two messages have moved the counter since the steps above. Getting the same protected bytes
    // again shows that setting it in one call reaches the same state as the reset and the steps.
    ASSERT_EQ(CallSlot<StatusCode>(channel, 5, static_cast<const HostBlob*>(In(counter))), Status::Ok);
    ASSERT_EQ((CallSlot<StatusCode>(channel, 2, &command, protectedCommand.Out())), Status::Ok);
    EXPECT_EQ(protectedCommand.Hex(), example.Text("protected_command"));
    CallSlot<void>(channel, 0);
}

namespace {

// Gives the slot call the exact pointer type. Callers build the argument inside the call
// expression, so the pointer must not be kept beyond that statement.
const HostBlob* Arg(const In& bytes)
{
    return bytes;
}

// The buffer starts zeroed, so a call that writes nothing yields an empty string and the caller's
// comparison fails. EXPECT is used because the ASSERT macros do not compile in a function that
// returns a value.
std::string TextAt(void* object, size_t slot)
{
    char text[257] = {};
    EXPECT_EQ(CallSlot<StatusCode>(object, slot, static_cast<char*>(text)), Status::Ok);
    return text;
}

} // namespace

// Each slot of the entities of the first half of PACE, in the order of a terminal's run, with the worked example's
// values: a slot that moved lands where the answer or the values differ.
TEST(ProtocolSlots, RunTheFirstHalfOfPACEBySlotNumber)
{
    const Case example = Named(ReadCases("pace.txt"), "ICAO 9303-11 G.1"); // ECDH, generic mapping, AES-128
    const std::string oid = example.Text("protocol");
    const std::string domain = example.Text("domain");
    const std::string password = example.Text("password");

    void* generator = CreateRaw(EntityType::PACEKeysGenerator);
    EXPECT_EQ(CallSlot<IZARN*>(generator, 1), &Library());
    ASSERT_EQ((CallSlot<StatusCode>(generator, 3, oid.c_str(), domain.c_str(), password.c_str(), PasswordType::MRZ)),
              Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(generator, 5, Arg(In(example.Bytes("encrypted_nonce")))), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(generator, 4, Arg(In(example.Bytes("encrypted_nonce")))), Status::Ok);
    Blob mappingKey;
    ASSERT_EQ(CallSlot<StatusCode>(generator, 6, mappingKey.Out()), Status::Ok);
    // A fresh key has no expected value, so its size is checked: an uncompressed point on a
    // 256-bit curve is 04 and two 32-byte coordinates. Slot 7 then supplies the example's own
    // secret, which makes the mapped generator predictable.
    EXPECT_EQ(mappingKey.Bytes().size(), 65u);
    ASSERT_EQ(CallSlot<StatusCode>(generator, 7, Arg(In(example.Bytes("terminal_mapping_secret")))), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(generator, 8, Arg(In(example.Bytes("chip_mapping_key")))), Status::Ok);
    Blob mapped;
    ASSERT_EQ(CallSlot<StatusCode>(generator, 10, mapped.Out()), Status::Ok);
    EXPECT_NE(mapped.Hex().find(example.Text("mapped_generator")), std::string::npos);
    ASSERT_EQ(CallSlot<StatusCode>(generator, 9, Arg(In(mapped.Bytes()))), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(generator, 11), Status::Ok);
    Blob ephemeralPrivate, ephemeralPublic;
    ASSERT_EQ((CallSlot<StatusCode>(generator, 12, ephemeralPrivate.Out(), ephemeralPublic.Out())), Status::Ok);
    EXPECT_EQ(ephemeralPublic.Bytes().size(), 65u);
    CallSlot<void>(generator, 2); // Reset: the mapped domain is gone.
    Blob none;
    EXPECT_EQ(CallSlot<StatusCode>(generator, 10, none.Out()), Status::WrongState);
    CallSlot<void>(generator, 0);

    void* parameters = CreateRaw(EntityType::EACEphemeralParameters);
    EXPECT_EQ(CallSlot<IZARN*>(parameters, 1), &Library());
    EXPECT_EQ(CallSlot<StatusCode>(parameters, 4, Arg(In(mapped.Bytes()))), Status::WrongState);
    ASSERT_EQ(CallSlot<StatusCode>(parameters, 2, oid.c_str()), Status::Ok);
    EXPECT_EQ(TextAt(parameters, 3), oid);
    ASSERT_EQ(CallSlot<StatusCode>(parameters, 5, domain.c_str()), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(parameters, 6, Arg(In(example.Bytes("terminal_mapping_secret")))), Status::Ok);
    // Unlike the generator above, this entity takes the nonce already decrypted. With the same
    // secret and chip key it must reach the same mapped domain, byte for byte.
    ASSERT_EQ((CallSlot<StatusCode>(parameters, 7, Arg(In(example.Bytes("nonce"))),
                                    Arg(In(example.Bytes("chip_mapping_key"))))),
              Status::Ok);
    Blob mappedAgain;
    ASSERT_EQ(CallSlot<StatusCode>(parameters, 9, mappedAgain.Out()), Status::Ok);
    EXPECT_EQ(mappedAgain.Bytes(), mapped.Bytes());
    CallSlot<void>(parameters, 8); // Clear
    EXPECT_EQ(CallSlot<StatusCode>(parameters, 9, none.Out()), Status::TransformationFailed);
    // Clear drops the mapping but keeps the protocol: this call was refused before slot 2 had set
    // one, and is now accepted without setting it again.
    EXPECT_EQ(CallSlot<StatusCode>(parameters, 4, Arg(In(mapped.Bytes()))), Status::Ok);
    CallSlot<void>(parameters, 0);

    void* keys = CreateRaw(EntityType::EACEphemeralKeys);
    EXPECT_EQ(CallSlot<IZARN*>(keys, 1), &Library());
    ASSERT_EQ(CallSlot<StatusCode>(keys, 2, oid.c_str()), Status::Ok);
    EXPECT_EQ(TextAt(keys, 3), oid);
    ASSERT_EQ(CallSlot<StatusCode>(keys, 4, Arg(In(mapped.Bytes()))), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(keys, 6, Arg(In(example.Bytes("terminal_private")))), Status::Ok);
    Blob publicKey, compressed;
    ASSERT_EQ(CallSlot<StatusCode>(keys, 9, publicKey.Out()), Status::Ok);
    EXPECT_EQ(publicKey.Bytes(), example.Bytes("terminal_public"));
    ASSERT_EQ(CallSlot<StatusCode>(keys, 10, compressed.Out()), Status::Ok);
    // The compressed form is the x coordinate alone: skipping 2 hex digits drops the 04 prefix,
    // and the next 64 digits are its 32 bytes.
    EXPECT_EQ(compressed.Hex(), example.Text("terminal_public").substr(2, 64));
    ASSERT_EQ(CallSlot<StatusCode>(keys, 7), Status::Ok);
    Blob generated;
    ASSERT_EQ(CallSlot<StatusCode>(keys, 9, generated.Out()), Status::Ok);
    EXPECT_NE(generated.Bytes(), publicKey.Bytes());
    CallSlot<void>(keys, 8); // Clear
    EXPECT_EQ(CallSlot<StatusCode>(keys, 9, none.Out()), Status::TransformationFailed);
    EXPECT_EQ(CallSlot<StatusCode>(keys, 5, domain.c_str()), Status::Ok);
    CallSlot<void>(keys, 0);
}

// Chip authentication in both versions, its authenticator, and a key pair of the CA keys generator that the EAC
// ephemeral keys take back by slot number.
TEST(ProtocolSlots, RunChipAuthenticationBySlotNumber)
{
    const Case example = Named(ReadCases("chip-authentication.txt"), "suite 2.2"); // ECDH, AES-128
    const std::string oid = example.Text("protocol");
    void* keys = CreateRaw(EntityType::EACEphemeralKeys);
    ASSERT_EQ(CallSlot<StatusCode>(keys, 2, oid.c_str()), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(keys, 5, example.Text("domain").c_str()), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(keys, 6, Arg(In(example.Bytes("terminal_private")))), Status::Ok);

    // One round of the loop: the version, the answer expected from the token check, and the names
    // of the example's key fields. Version 1 has no token, so slot 3 answers NotSupported there,
    // yet its session keys still come out.
    struct Version {
        int32_t version;
        StatusCode token;
        const char* kEnc;
        const char* kMac;
    };
    void* entity = CreateRaw(EntityType::ChipAuthentication);
    EXPECT_EQ(CallSlot<IZARN*>(entity, 1), &Library());
    for (const Version& row :
         {Version{1, Status::NotSupported, "v1_k_enc", "v1_k_mac"}, Version{2, Status::Ok, "v2_k_enc", "v2_k_mac"}}) {
        SCOPED_TRACE(row.version);
        ASSERT_EQ(CallSlot<StatusCode>(entity, 2, row.version), Status::Ok);
        void* authenticator = nullptr;
        ASSERT_EQ(CallSlot<StatusCode>(entity, 4, &authenticator), Status::Ok);
        EXPECT_EQ(CallSlot<IZARN*>(authenticator, 1), &Library());
        // The terminal's keys go in before the chip's public key, because the agreement needs
        // both. Once ReleaseKey has dropped them, the same slot 2 call answers WrongState.
        ASSERT_EQ(CallSlot<StatusCode>(authenticator, 4, static_cast<IEACEphemeralKeys*>(keys)), Status::Ok);
        ASSERT_EQ(CallSlot<StatusCode>(authenticator, 2, Arg(In(example.Bytes("chip_public")))), Status::Ok);
        EXPECT_EQ((CallSlot<StatusCode>(authenticator, 3, Arg(In(example.Bytes("v2_token"))),
                                        Arg(In(example.Bytes("v2_nonce"))))),
                  row.token);
        Blob kEnc, kMac;
        ASSERT_EQ((CallSlot<StatusCode>(entity, 3, kEnc.Out(), kMac.Out())), Status::Ok);
        EXPECT_EQ(kEnc.Bytes(), example.Bytes(row.kEnc));
        EXPECT_EQ(kMac.Bytes(), example.Bytes(row.kMac));
        CallSlot<void>(authenticator, 5); // ReleaseKey
        EXPECT_EQ(CallSlot<StatusCode>(authenticator, 2, Arg(In(example.Bytes("chip_public")))), Status::WrongState);
        CallSlot<void>(authenticator, 0); // Does nothing: the authenticator lives with its entity.
    }
    CallSlot<void>(entity, 0);

    void* generator = CreateRaw(EntityType::CAKeysGenerator);
    EXPECT_EQ(CallSlot<IZARN*>(generator, 1), &Library());
    ASSERT_EQ(CallSlot<StatusCode>(generator, 2, int32_t{0x23}), Status::Ok); // Brainpool256r1
    Blob privateValue, publicKey;
    // The pair is random, so it is checked against itself: the ephemeral keys move to the
    // generator's curve, import the private value and must derive the same public key.
    ASSERT_EQ((CallSlot<StatusCode>(generator, 3, privateValue.Out(), publicKey.Out())), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(keys, 5, "Brainpool256r1"), Status::Ok);
    ASSERT_EQ(CallSlot<StatusCode>(keys, 6, Arg(In(privateValue.Bytes()))), Status::Ok);
    Blob derived;
    ASSERT_EQ(CallSlot<StatusCode>(keys, 9, derived.Out()), Status::Ok);
    EXPECT_EQ(derived.Bytes(), publicKey.Bytes());
    EXPECT_EQ(CallSlot<StatusCode>(generator, 2, int32_t{0x13}), Status::NotSupported); // RSA-2048
    // The refused choice also discards the curve accepted earlier, so the generator cannot go on
    // with the old parameters.
    EXPECT_EQ((CallSlot<StatusCode>(generator, 3, privateValue.Out(), publicKey.Out())), Status::WrongState);
    CallSlot<void>(generator, 0);
    CallSlot<void>(keys, 0);
}
