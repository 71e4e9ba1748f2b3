/*
 * Tests the decoding of a SET of SecurityInfos, its export as text into a DataHolder and its
 * encoding back to DER. The inputs are built from small DER helpers, so their bytes do not depend
 * on the encoder under test. DecodeSet turns a list of encoded infos into a set object and
 * ContentsOf turns that object into keyed text lists, which most expectations look at. The last
 * test feeds in unknown protocols, surplus fields and truncated data, which have to end in
 * exceptions.
 */
#include "Certificates/SecurityInfos.h"

#include "Certificates/DataHolder.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Runtime/Exceptions.h"
#include "Support/DerBuilder.h"
#include "Support/Throws.h"

#include <gmock/gmock.h>

using namespace ZARNBase;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// SecurityInfos of BSI TR-03110-3, A.1.1, written by hand.
const ByteVector Brainpool256PACE = Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.4.2.2"), Integer(2), Integer(13)});
// The parameter identifier is optional; leaving it out shows what the export puts in its place.
const ByteVector PACEWithoutDomain = Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.4.2.4"), Integer(2)});
// It has no key identifier, so the export has to supply a value for that too.
const ByteVector ChipAuthentication = Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.3.2.1"), Integer(1)});
// The base layer copies the key without reading it.
const ByteVector SomeKey = Sequence({Sequence({ObjectIdentifier("1.2.840.10045.2.1")}), Tlv(0x03, {{0x00, 0x04}})});
// The last integer is the optional key identifier, set to 5 to differ from the 0 exported where
// none is given.
const ByteVector ChipKey = Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.1.2"), SomeKey, Integer(5)});
// The inner SEQUENCE is the file reference. It holds the file identifier 011C and leaves out the
// optional short one.
const ByteVector TerminalAuthentication =
    Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.2"), Integer(2), Sequence({OctetString(ByteVector{0x01, 0x1C})})});

// Decodes the infos as one set. 0x31 is the tag of a SET, and the infos go in as listed, unsorted,
// so a test decides their order itself. Exceptions of the decoder pass through to the caller.
TRSecurityInfos DecodeSet(std::initializer_list<ByteVector> infos)
{
    BERDecoder decoder(Tlv(0x31, infos));
    TRSecurityInfos set;
    set.Decode(decoder);
    return set;
}

DataHolder ContentsOf(const TRSecurityInfos& set)
{
    DataHolder holder;
    set.ContentsTo(holder);
    return holder;
}

} // namespace

// Infos of different kinds are mixed on purpose: the order has to hold within each key, whatever
// stands between the entries.
TEST(SecurityInfos, ExportEachKindUnderItsKeysInTheOrderOfTheSet)
{
    const DataHolder holder = ContentsOf(
        DecodeSet({PACEWithoutDomain, ChipKey, TerminalAuthentication, ChipAuthentication, Brainpool256PACE}));
    EXPECT_THAT(holder.Get("PACE.Protocol"), ElementsAre("0.4.0.127.0.7.2.2.4.2.4", "0.4.0.127.0.7.2.2.4.2.2"));
    EXPECT_THAT(holder.Get("PACE.Version"), ElementsAre("2", "2"));
    // A missing parameter identifier is exported as the largest uint32_t, 4294967295, and its name
    // as an empty string. Both lists thus keep one entry per PACE info, and equal positions belong
    // to the same info.
    EXPECT_THAT(holder.Get("PACE.ParameterIdentifier"), ElementsAre("4294967295", "13"));
    EXPECT_THAT(holder.Get("PACE.ParametersName"), ElementsAre("", "Brainpool256r1"));
    EXPECT_THAT(holder.Get("CA.Protocol"), ElementsAre("0.4.0.127.0.7.2.2.3.2.1"));
    EXPECT_THAT(holder.Get("CA.Version"), ElementsAre("1"));
    // Without a key identifier the export says 0, so the text does not tell a missing one from a
    // real 0.
    EXPECT_THAT(holder.Get("CA.KeyIdentifier"), ElementsAre("0"));
    EXPECT_THAT(holder.Get("CA.PublicKeyInfo.Protocol"), ElementsAre("0.4.0.127.0.7.2.2.1.2"));
    // The key is exported as hex of its complete encoding, with the SEQUENCE header.
    EXPECT_THAT(holder.Get("CA.PublicKeyInfo.PublicKey"), ElementsAre(ToHex(SomeKey)));
    EXPECT_THAT(holder.Get("CA.PublicKeyInfo.KeyIdentifier"), ElementsAre("5"));
    EXPECT_THAT(holder.Get("TA.Protocol"), ElementsAre("0.4.0.127.0.7.2.2.2"));
    EXPECT_THAT(holder.Get("TA.Version"), ElementsAre("2"));
    EXPECT_THAT(holder.Get("TA.FileID.FileID"), ElementsAre("011C"));
    // Here a missing field leaves no entry at all, unlike the PACE fields above.
    EXPECT_THAT(holder.Get("TA.FileID.SFileID"), IsEmpty());
}

// An identifier without a name still gives one entry: 18 gives "secp521r1", while 19 gives an
// empty string and not an empty list.
TEST(SecurityInfos, NameOnlyTheStandardizedDomains)
{
    const struct {
        uint32_t id;
        const char* name;
    } domains[] = {{0, "MODP/BSI/1024"}, {1, ""}, {2, ""}, {7, ""}, {12, "secp256r1"}, {18, "secp521r1"}, {19, ""}};
    for (const auto& [id, name] : domains) {
        SCOPED_TRACE(id);
        const TRSecurityInfos set =
            DecodeSet({Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.4.1.1"), Integer(2), Integer(id)})});
        EXPECT_THAT(ContentsOf(set).Get("PACE.ParametersName"), ElementsAre(name));
    }
}

// Covers infos with and without their optional fields. A default such as 0 or 4294967295 must not
// be written out where the input had no field.
TEST(SecurityInfos, WriteBackWhatTheyRead)
{
    const ByteVector withShortFileID =
        Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.2"), Integer(2),
                  Sequence({OctetString(ByteVector{0x01, 0x1C}), OctetString(ByteVector{0x1C})})});
    const ByteVector keyIdentified = Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.3.2.4"), Integer(2), Integer(3)});
    for (const ByteVector& info : {Brainpool256PACE, PACEWithoutDomain, ChipAuthentication, ChipKey,
                                   TerminalAuthentication, withShortFileID, keyIdentified}) {
        const TRSecurityInfos set = DecodeSet({info});
        // Stops here if the count is wrong, as the next line would index an empty list.
        ASSERT_EQ(set.Infos().size(), 1U);
        EXPECT_EQ(ToHex(set.Infos()[0]->Encode()), ToHex(info));
    }

    // The SET as DER has it: elements in the order of their encodings, where the shorter length comes first.
    DEREncoder encoder;
    // The infos go in with the longest first. Their content lengths are 19, 18 and 15 bytes, and
    // DER puts them in the order 15, 18, 19.
    DecodeSet({TerminalAuthentication, Brainpool256PACE, ChipAuthentication}).Encode(encoder);
    EXPECT_EQ(ToHex(encoder.TakeContents()),
              ToHex(Tlv(0x31, {ChipAuthentication, Brainpool256PACE, TerminalAuthentication})));
}

TEST(SecurityInfos, RefuseProtocolsAndStructuresTheyDoNotKnow)
{
    // Builds the expected message, which must name the refused OID in dotted form.
    const auto unknown = [](const char* oid) {
        return "Decoding error - Unknown security info object - " + std::string(oid);
    };
    // Prefixes count in whole arcs.
    for (const char* oid :
         {"0.4.0.127.0.7.2.2.5", "0.4.0.127.0.7.2.2.41", "0.4.0.127.0.7.2.2", "0.4.0.127.0.7.2.3.4"}) {
        // As text, "2.2.41" begins with "2.2.4", so a comparison of characters would take it for
        // PACE. The shorter OID stops before the arc that tells the protocols apart.
        EXPECT_THROW_TEXT(DecodeSet({Sequence({ObjectIdentifier(oid), Integer(1)})}), DecodingError, unknown(oid));
    }
    // PACEDomainParameterInfo has an AlgorithmIdentifier where a PACEInfo has its version.
    const ByteVector domainInfo = Sequence(
        {ObjectIdentifier("0.4.0.127.0.7.2.2.4.2"), Sequence({ObjectIdentifier("0.4.0.127.0.7.1.2"), Integer(13)})});
    // The valid info in front does not save the set: one element that cannot be read fails the
    // whole decoding.
    EXPECT_THROW(DecodeSet({Brainpool256PACE, domainInfo}), DecodingError);
    EXPECT_THROW_TEXT(
        DecodeSet({Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.3.2.1"), Integer(1), Integer(1), Integer(1)})}),
        InvalidState, "BER decoder - but data remains");
    // The surplus string sits inside the file reference, so the nested SEQUENCE has to be checked
    // for its end as well as the outer one.
    EXPECT_THROW_TEXT(DecodeSet({Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.2"), Integer(2),
                                           Sequence({OctetString(ByteVector{1}), OctetString(ByteVector{2}),
                                                     OctetString(ByteVector{3})})})}),
                      InvalidState, "BER decoder - but data remains");

    // Cut anywhere, a set is refused, never misread.
    const ByteVector whole = Tlv(0x31, {ChipKey, TerminalAuthentication});
    for (size_t size = 1; size < whole.size(); ++size) {
        BERDecoder decoder(ByteView(whole).first(size));
        TRSecurityInfos set;
        // The point of the cut decides which exception comes first, so just the common base class
        // is required.
        EXPECT_THROW(set.Decode(decoder), std::exception) << size;
    }
}
