/*
 * Creates each kind of entity through the factory and checks what it says about itself, then calls
 * the library's functions with null or unknown arguments. The table of rows states which entities
 * can be serialized and which can be cloned while new. The refusal tests check the outputs as well
 * as the answers, because a refused call must leave the caller's variables as they were.
 */
#include "Support/Host.h"

#include <gmock/gmock.h>

namespace {

// What the test expects of one entity code; encodesWhenNew matters only where serializable is
// true.
struct Row {
    EntityTypeCode code;
    bool serializable;
    bool encodesWhenNew = false; ///< Has an encoding before anything is set, so that it can be cloned.
};

// serializable decides whether the test casts the entity to IZARNSerializableEntity. The cast is
// unchecked, so true is allowed only for entities that implement that interface.
constexpr Row Rows[] = {
    {EntityType::CPPrivateKey, false},
    {EntityType::CPCertificateAuthority, false},
    {EntityType::CPCertificateProperties, true, true},
    {EntityType::CPCertificateRequest, true},
    {EntityType::CPCertificate, true},
    {EntityType::CPCertificateNames, false},
    {EntityType::CPCRLProperties, true},
    {EntityType::CPCRL, true},
    {EntityType::CPCertificateStore, false},
    {EntityType::CPCertificatesList, true},
    {EntityType::CVCertificateAuthority, false},
    {EntityType::CVCertificateProperties, true, true}, // Dated now, as both of its dates.
    {EntityType::CVCertificateRequest, true},
    {EntityType::CVCertificate, true},
    {EntityType::CVCertificateSignedRequest, true},
    {EntityType::CVCertificateStore, false},
    {EntityType::CVCertificatesList, true},
    {EntityType::LDSSecurityObject, false},
    {EntityType::SOD, false},
    {EntityType::SIDataGroup, false},
    {EntityType::BAC, false},
    {EntityType::EACEphemeralKeys, false},
    {EntityType::EACEphemeralParameters, false},
    {EntityType::CAKeysGenerator, false},
    {EntityType::ChipAuthentication, false},
    {EntityType::TerminalAuthentication, false},
    {EntityType::BACSecureMessaging, false},
    {EntityType::EACSecureMessaging, false},
    {EntityType::PACEKeysGenerator, false},
    {EntityType::PACE, false},
};

} // namespace

// A code whose entity this build lacks answers as an unknown code does.
TEST(Factory, EachEntityKnowsItsProviderAndItsType)
{
    IZARN& library = Library();
    for (const auto& [code, serializable, encodesWhenNew] : Rows) {
        SCOPED_TRACE(code);
        IZARNEntity* entity = nullptr;
        const StatusCode status = library.CreateEntity(code, &entity);
        // An entity that cannot be created is skipped, not failed, but its output pointer must
        // still be null.
        if (status == Status::WrongParameter) {
            EXPECT_EQ(entity, nullptr);
            continue;
        }
        ASSERT_EQ(status, Status::Ok);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->GetProvider(), &library);
        if (serializable) {
            // The factory hands out the base interface; the row's flag is the only ground for this
            // cast.
            auto* serializableEntity = static_cast<IZARNSerializableEntity*>(entity);
            EXPECT_EQ(serializableEntity->GetType(), code);
            IZARNSerializableEntity* clone = nullptr;
            if (encodesWhenNew) {
                ASSERT_EQ(serializableEntity->Clone(&clone), Status::Ok);
                EXPECT_EQ(clone->GetType(), code);
                // The clone is an entity of its own, so it is released apart from the original.
                clone->Release();
            } else {
                // An empty entity has no encoding, so there is nothing to clone.
                EXPECT_NE(serializableEntity->Clone(&clone), Status::Ok);
                EXPECT_EQ(clone, nullptr);
            }
            EXPECT_EQ(serializableEntity->Clone(nullptr), Status::WrongParameter);
        }
        entity->Release();
    }
}

TEST(Factory, RefusesUnknownCodesAndNullOutputs)
{
    IZARN& library = Library();
    // A pointer that is not null and is only compared, never used as an entity. A factory that
    // wrote null on refusal would be noticed, which a null start value would hide.
    IZARNEntity* untouched = reinterpret_cast<IZARNEntity*>(&library);
    for (const EntityTypeCode unknown : {0U, 0x12U, 0x263U, 0xFFFFFFFFU}) {
        EXPECT_EQ(library.CreateEntity(unknown, &untouched), Status::WrongParameter) << unknown;
    }
    EXPECT_EQ(untouched, reinterpret_cast<IZARNEntity*>(&library));
    // The code is a known one, so only the missing output can cause the refusal.
    EXPECT_EQ(library.CreateEntity(EntityType::PACE, nullptr), Status::WrongParameter);
    EXPECT_EQ(library.CreatePerformer("E:", nullptr), Status::WrongParameter);
    ICPPerformer* performer = nullptr;
    EXPECT_EQ(library.CreatePerformer(nullptr, &performer), Status::WrongParameter);
    EXPECT_EQ(library.GetRemovableDrive(0, nullptr), Status::WrongParameter);
    EXPECT_EQ(library.GetInterface(nullptr), Status::WrongParameter);
}

TEST(Utilities, AnswerNullArgumentsWithTheirFailureAndNothingElse)
{
    IZARN& library = Library();
    // The text and the number serve as outputs for calls that must fail, and their start values
    // show at the end whether one of them wrote anything.
    char text[257] = "kept";
    int32_t number = 7;
    HostBlob blob{};
    // A valid blob of one byte, the 'k' of the text, so that in the calls that take it the other
    // argument alone is at fault.
    const HostBlob bytes{1, reinterpret_cast<uint8_t*>(text)};
    const HostTime time = At(2020, 1, 1);
    HostTime converted{};

    EXPECT_EQ(library.ReadFile(nullptr, &blob), Status::WrongParameter);
    EXPECT_EQ(library.ReadFile("file", nullptr), Status::WrongParameter);
    EXPECT_EQ(library.WriteFile(nullptr, &bytes), Status::WrongParameter);
    EXPECT_EQ(library.WriteFile("file", nullptr), Status::WrongParameter);

    // Each call lacks at least one required pointer. A braced list is evaluated from left to
    // right, so the calls run in the order written, and a failure shows the position of the wrong
    // answer.
    const std::vector<HostBool> answers = {
        library.GetKeyParametersId(0, nullptr),
        library.GetHashAlgorithmId(0, nullptr),
        library.AllocateBlob(nullptr, 1),
        library.CompareBlobs(&bytes, nullptr),
        library.UTCToLocal(&time, nullptr),
        library.LocalToUTC(nullptr, &converted),
        library.TimeToSeconds(&time, nullptr),
        library.SecondsToTime(0, nullptr),
        library.HexToBytes("00", nullptr),
        library.HexToBytes(nullptr, &blob),
        library.Base64ToBytes("AA==", nullptr),
        library.IsPrintable(nullptr),
        library.IsAlphanumeric(nullptr),
        library.Base36ToNumber("1", nullptr),
        library.Base36ToNumber(nullptr, &number),
        library.CRC32(&bytes, nullptr),
        library.CRC32(nullptr, reinterpret_cast<uint32_t*>(&number)),
        library.OIDToString("2.5.4.3", nullptr),
        library.StringToOID(nullptr, text),
        library.KeyUsageToText(1, nullptr),
        library.GetRevocationReason(1, nullptr),
        library.GetCertificateType(1, nullptr),
        library.GetCVCRole(0, nullptr),
        library.AccessRightsToText(1, nullptr),
        library.GetErrorText(0, nullptr),
        library.EncodeInteger(1, nullptr),
        library.DecodeInteger(nullptr, &number, reinterpret_cast<uint32_t*>(&number)),
        library.EncodeString(nullptr, &blob),
        library.EncodeOID("1.2", nullptr),
        library.DecodeOID(&bytes, nullptr, reinterpret_cast<uint32_t*>(&number)),
        library.GetKeyDataKind(1, nullptr),
        library.AppendKeyDataSuffix(1, nullptr, text),
    };
    EXPECT_THAT(answers, testing::Each(0));
    // Functions that return a text have no status to give, so null is their failure.
    EXPECT_EQ(library.BytesToHex(nullptr), nullptr);
    EXPECT_EQ(library.BytesToHexBuffer(&bytes, nullptr), nullptr);
    EXPECT_EQ(library.BytesToBase64(nullptr), nullptr);
    EXPECT_EQ(library.CompareTimes(nullptr, &time), -1);
    // Freeing or clearing nothing is allowed, so callers need no null check of their own.
    library.Free(nullptr);
    library.FreeBlob(nullptr);
    library.ClearBlob(nullptr);

    // Covers the calls that had a valid output but a null input: StringToOID for the text,
    // Base36ToNumber and CRC32 for the number, HexToBytes and ReadFile for the blob, LocalToUTC
    // for the time.
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(blob.length == 0 && blob.data == nullptr);
    EXPECT_EQ(converted.year, 0);
}
