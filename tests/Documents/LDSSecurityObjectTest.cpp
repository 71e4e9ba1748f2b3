#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <gtest/gtest.h>

namespace {

struct HashRow {
    uint32_t id;
    const char* name;
    const char* oid;
};

constexpr HashRow Hashes[] = {
    {HashAlgorithmId::SHA1, "SHA-1", "1.3.14.3.2.26"},
    {HashAlgorithmId::SHA224, "SHA-224", "2.16.840.1.101.3.4.2.4"},
    {HashAlgorithmId::SHA256, "SHA-256", "2.16.840.1.101.3.4.2.1"},
    {HashAlgorithmId::SHA384, "SHA-384", "2.16.840.1.101.3.4.2.2"},
    {HashAlgorithmId::SHA512, "SHA-512", "2.16.840.1.101.3.4.2.3"},
};

const ByteVector DataGroup1 = ToBytes("\x61\x5B\x5F\x1F\x58P<UTOERIKSSON<<ANNA<MARIA");
const ByteVector DataGroup2 = ToBytes("\x75\x82\x01\x00 a face");

/// An LDS security object of ICAO Doc 9303-10, 4.6.2.2, with the DataGroupHash items given.
ByteVector SecurityObject(uint32_t version, const ByteVector& algorithm, std::initializer_list<ByteVector> hashes)
{
    return Sequence({Integer(version), algorithm, Sequence(hashes)});
}

ByteVector DataGroupHash(uint32_t number, ByteView hash)
{
    return Sequence({Integer(number), OctetString(hash)});
}

struct Entry {
    uint32_t number;
    ByteVector hash;
};

/// Reads an object to its end, which must be EndOfList.
std::vector<Entry> ReadHashes(ILDSSecurityObject& object)
{
    std::vector<Entry> entries;
    for (;;) {
        Entry entry{};
        Blob hash;
        const StatusCode status = object.GetNextDataGroupHash(&entry.number, hash.Out());
        if (status != Status::Ok) {
            EXPECT_EQ(status, Status::EndOfList);
            return entries;
        }
        entry.hash = hash.Bytes();
        entries.push_back(entry);
    }
}

} // namespace

TEST(LDSSecurityObject, WritesTheHashesOfTheDataGroupsInTheOrderAdded)
{
    for (const HashRow& row : Hashes) {
        SCOPED_TRACE(row.name);
        auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
        ASSERT_EQ(object->Begin(row.id), Status::Ok);
        ASSERT_EQ(object->AddDataGroup(In(DataGroup2), 2), Status::Ok);
        ASSERT_EQ(object->AddDataGroup(In(DataGroup1), 1), Status::Ok);
        Blob encoding;
        ASSERT_EQ(object->Encode(encoding.Out()), Status::Ok);
        EXPECT_EQ(encoding.Hex(), ToHex(SecurityObject(0, Sequence({ObjectIdentifier(row.oid), Null}),
                                                       {DataGroupHash(2, OpenSSL::Digest(row.name, DataGroup2)),
                                                        DataGroupHash(1, OpenSSL::Digest(row.name, DataGroup1))})));

        // And reads back what it wrote.
        ASSERT_EQ(object->Decode(encoding), Status::Ok);
        uint32_t hash = 0;
        ASSERT_EQ(object->GetHashAlgorithm(&hash), Status::Ok);
        EXPECT_EQ(hash, row.id);
        const std::vector<Entry> entries = ReadHashes(*object);
        ASSERT_EQ(entries.size(), 2U);
        EXPECT_EQ(entries[0].number, 2U);
        EXPECT_EQ(ToHex(entries[1].hash), ToHex(OpenSSL::Digest(row.name, DataGroup1)));
        EXPECT_EQ(object->GetNextDataGroupHash(&hash, nullptr), Status::WrongState);
    }
}

TEST(LDSSecurityObject, BuildsOnlyAfterBeginAndWithinItsLimits)
{
    auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
    Blob out;
    EXPECT_EQ(object->AddDataGroup(In(DataGroup1), 1), Status::WrongState);
    EXPECT_EQ(object->Encode(out.Out()), Status::WrongState);
    EXPECT_EQ(object->Begin(0), Status::WrongParameter);
    EXPECT_EQ(object->Begin(6), Status::WrongParameter);

    ASSERT_EQ(object->Begin(HashAlgorithmId::SHA256), Status::Ok);
    for (const uint32_t number : {0U, 17U})
        EXPECT_EQ(object->AddDataGroup(In(DataGroup1), number), Status::WrongParameter);
    EXPECT_EQ(object->AddDataGroup(In(ByteVector{}), 1), Status::WrongParameter);
    EXPECT_EQ(object->AddDataGroup(nullptr, 1), Status::WrongParameter);
    EXPECT_EQ(object->Encode(nullptr), Status::WrongParameter);
    ASSERT_EQ(object->AddDataGroup(In(DataGroup1), 16), Status::Ok);
    ASSERT_EQ(object->Encode(out.Out()), Status::Ok);
    EXPECT_EQ(object->Encode(out.Out()), Status::WrongState);
    EXPECT_EQ(object->AddDataGroup(In(DataGroup1), 1), Status::WrongState);

    // Clear forgets the hash too; Begin starts afresh.
    ASSERT_EQ(object->Begin(HashAlgorithmId::SHA1), Status::Ok);
    ASSERT_EQ(object->Clear(), Status::Ok);
    EXPECT_EQ(object->AddDataGroup(In(DataGroup1), 1), Status::WrongState);
    ASSERT_EQ(object->Begin(HashAlgorithmId::SHA1), Status::Ok);
    ASSERT_EQ(object->Encode(out.Out()), Status::Ok);
    EXPECT_EQ(out.Hex(), ToHex(SecurityObject(0, Sequence({ObjectIdentifier("1.3.14.3.2.26"), Null}), {})));
}

TEST(LDSSecurityObject, ReadsAHashWithoutParametersAndAnUnknownOneLeavesTheHashesReadable)
{
    const ByteVector hash(20, 0xA5);
    struct {
        const char* name;
        ByteVector algorithm;
        StatusCode status;
    } const cases[] = {
        {"absent parameters", Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1")}), Status::Ok},
        {"MD5", Sequence({ObjectIdentifier("1.2.840.113549.2.5"), Null}), Status::WrongFormat},
        {"an unnamed OID", Sequence({ObjectIdentifier("1.2.3.4"), Null}), Status::WrongFormat},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
        ASSERT_EQ(
            object->Decode(In(SecurityObject(0, example.algorithm, {DataGroupHash(3, hash), DataGroupHash(40, hash)}))),
            Status::Ok);
        uint32_t id = 99;
        EXPECT_EQ(object->GetHashAlgorithm(&id), example.status);
        EXPECT_EQ(id, example.status == Status::Ok ? HashAlgorithmId::SHA256 : 99U);
        // Only the number, and that as the object has it.
        uint32_t number = 0;
        ASSERT_EQ(object->GetNextDataGroupHash(&number, nullptr), Status::Ok);
        EXPECT_EQ(number, 3U);
        Blob out;
        ASSERT_EQ(object->GetNextDataGroupHash(nullptr, out.Out()), Status::Ok);
        EXPECT_EQ(out.Hex(), ToHex(hash));
        EXPECT_EQ(object->GetNextDataGroupHash(&number, out.Out()), Status::EndOfList);
        EXPECT_EQ(object->GetNextDataGroupHash(&number, out.Out()), Status::WrongState);
    }
}

TEST(LDSSecurityObject, RefusesMalformedObjectsAndThenHoldsNothing)
{
    const ByteVector algorithm = Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1"), Null});
    const ByteVector hash(32, 0x11);
    const ByteVector good = SecurityObject(0, algorithm, {DataGroupHash(1, hash)});
    auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
    uint32_t id = 0;
    EXPECT_EQ(object->GetHashAlgorithm(&id), Status::WrongState);
    EXPECT_EQ(object->Decode(nullptr), Status::WrongParameter);
    EXPECT_EQ(object->Decode(In(ByteVector{})), Status::WrongParameter);

    // The version 1 object of ICAO Doc 9303-10 carries the LDS version; it is not read.
    EXPECT_EQ(object->Decode(In(SecurityObject(1, algorithm, {DataGroupHash(1, hash)}))), Status::WrongFormat);
    EXPECT_EQ(object->GetHashAlgorithm(&id), Status::WrongState);
    for (size_t size = 1; size < good.size(); ++size) {
        EXPECT_EQ(object->Decode(In(ByteView(good).first(size))), Status::WrongFormat) << size;
        EXPECT_EQ(object->GetHashAlgorithm(&id), Status::WrongState) << size;
    }

    // An entry with more than a number and a hash, or with no hash, ends the reading.
    const ByteVector longEntry = Sequence({Integer(1), OctetString(hash), Integer(2)});
    const ByteVector shortEntry = Sequence({Integer(1)});
    for (const ByteVector& entry : {longEntry, shortEntry}) {
        ASSERT_EQ(object->Decode(In(SecurityObject(0, algorithm, {entry}))), Status::Ok);
        ASSERT_EQ(object->GetHashAlgorithm(&id), Status::Ok);
        uint32_t number = 0;
        EXPECT_EQ(object->GetNextDataGroupHash(&number, nullptr), Status::WrongFormat);
        EXPECT_EQ(object->GetNextDataGroupHash(&number, nullptr), Status::WrongState);
    }
    EXPECT_EQ(object->GetNextDataGroupHash(nullptr, nullptr), Status::WrongState);
}

TEST(LDSSecurityObject, RefusesANegativeDataGroupNumber)
{
    const ByteVector algorithm = Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1")});
    const ByteVector hash(32, 0x11);
    // Two's complement (X.690, 8.3.3): each names no data group, least of all the one of its magnitude.
    for (const char* number : {"FF", "FF01", "80", "FFFFFFFF"}) {
        SCOPED_TRACE(number);
        const ByteVector entry = Sequence({Tlv(0x02, FromHex(number)), OctetString(hash)});
        auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
        ASSERT_EQ(object->Decode(In(SecurityObject(0, algorithm, {entry, DataGroupHash(2, hash)}))), Status::Ok);
        uint32_t id = 0;
        ASSERT_EQ(object->GetHashAlgorithm(&id), Status::Ok);
        uint32_t read = 99;
        Blob out;
        EXPECT_EQ(object->GetNextDataGroupHash(&read, out.Out()), Status::WrongFormat);
        EXPECT_EQ(read, 99U);
        EXPECT_TRUE(out.Bytes().empty());
        EXPECT_EQ(object->GetNextDataGroupHash(&read, out.Out()), Status::WrongState);
    }
    // The largest number that an INTEGER of 32 bits carries is still read as it is.
    auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
    const ByteVector largest = Sequence({Tlv(0x02, FromHex("00FFFFFFFF")), OctetString(hash)});
    ASSERT_EQ(object->Decode(In(SecurityObject(0, algorithm, {largest}))), Status::Ok);
    uint32_t id = 0;
    ASSERT_EQ(object->GetHashAlgorithm(&id), Status::Ok);
    uint32_t read = 0;
    EXPECT_EQ(object->GetNextDataGroupHash(&read, nullptr), Status::Ok);
    EXPECT_EQ(read, 0xFFFFFFFFU);
}

TEST(LDSSecurityObject, HandsOutAnEmptyHashAsABlobOfNoBytes)
{
    const ByteVector algorithm = Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1"), Null});
    const ByteVector hash(32, 0x11);
    auto object = Create<ILDSSecurityObject>(EntityType::LDSSecurityObject);
    ASSERT_EQ(object->Decode(In(SecurityObject(0, algorithm, {DataGroupHash(1, {}), DataGroupHash(2, hash)}))),
              Status::Ok);
    uint32_t id = 0;
    ASSERT_EQ(object->GetHashAlgorithm(&id), Status::Ok);
    // What the host passed is overwritten: no bytes, and no memory to free.
    uint8_t sentinel = 0;
    HostBlob empty{7, &sentinel};
    uint32_t number = 0;
    ASSERT_EQ(object->GetNextDataGroupHash(&number, &empty), Status::Ok);
    EXPECT_EQ(number, 1U);
    EXPECT_EQ(empty.length, 0U);
    EXPECT_EQ(empty.data, nullptr);
    Library().FreeBlob(&empty);
    // The reading goes on: a host that compares hashes finds this one matches no data group.
    Blob next;
    ASSERT_EQ(object->GetNextDataGroupHash(&number, next.Out()), Status::Ok);
    EXPECT_EQ(number, 2U);
    EXPECT_EQ(next.Hex(), ToHex(hash));
}
