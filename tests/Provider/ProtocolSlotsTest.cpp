#include "Support/Cases.h"
#include "Support/Host.h"

#include <gtest/gtest.h>

#include <array>

// BAC and secure messaging as a host in C sees them: a table of functions at the object's start, each called with the
// object as its first argument. The slot numbers are the contract.

namespace {

template <class Result, class... Arguments>
Result CallSlot(void* object, size_t slot, Arguments... arguments)
{
    using Function = Result(ZARN_CALL*)(void*, Arguments...);
    void* const* table = *static_cast<void* const* const*>(object);
    return reinterpret_cast<Function>(table[slot])(object, arguments...);
}

void* CreateRaw(EntityTypeCode code)
{
    IZARNEntity* entity = nullptr;
    Require(Library().CreateEntity(code, &entity));
    return entity;
}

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
    ASSERT_EQ((CallSlot<StatusCode>(authenticator, 2, example.Bytes("rnd_icc").data(), example.Bytes("rnd_ifd").data(),
                                    example.Bytes("k_ifd").data(), authentication.data())),
              Status::Ok);
    EXPECT_EQ(ToVector(authentication), example.Bytes("authentication"));
    std::array<uint8_t, 16> seed{};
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
    const APDUCommand command{0x00, 0xA4, 0x02, 0x0C, &length, data.data(), nullptr};
    Blob protectedCommand;
    ASSERT_EQ((CallSlot<StatusCode>(channel, 2, &command, protectedCommand.Out())), Status::Ok);
    EXPECT_EQ(protectedCommand.Hex(), select.Text("protected_command"));
    std::array<uint8_t, 8> advanced{};
    ASSERT_EQ(CallSlot<StatusCode>(channel, 5, advanced.data()), Status::Ok);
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
    const APDUResponse response{body.data(), 0x9000};
    Blob responseData;
    uint32_t statusWord = 0;
    ASSERT_EQ((CallSlot<StatusCode>(channel, 3, &response, responseData.Out(), &statusWord)), Status::Ok);
    EXPECT_EQ(statusWord, 0x9000u);
    EXPECT_EQ(responseData.Bytes(), example.Bytes("response_data"));

    ASSERT_EQ(CallSlot<StatusCode>(channel, 5, static_cast<const HostBlob*>(In(counter))), Status::Ok);
    ASSERT_EQ((CallSlot<StatusCode>(channel, 2, &command, protectedCommand.Out())), Status::Ok);
    EXPECT_EQ(protectedCommand.Hex(), example.Text("protected_command"));
    CallSlot<void>(channel, 0);
}
