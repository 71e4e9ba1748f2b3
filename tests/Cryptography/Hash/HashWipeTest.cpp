#include "Cryptography/Hash/GOST34311.h"
#include "Cryptography/Hash/MD5.h"
#include "Cryptography/Hash/SHA1.h"
#include "Cryptography/Hash/SHA256.h"
#include "Cryptography/Hash/SHA512.h"
#include "Support/Hex.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ZARNBase;

namespace {

/// Under HMAC, the chaining value after the first block stands for the key. The bytes of the object that differ
/// between two such values must be zero once the object is gone.
template <class Hash>
void ExpectTheStateWipedWhenTheHashGoes()
{
    alignas(Hash) uint8_t storage[sizeof(Hash)];
    const auto snapshot = [&storage] { return ByteVector(std::begin(storage), std::end(storage)); };
    Hash* hash = new (storage) Hash;
    const ByteVector first(hash->HashBlockSize(), 0x36);
    const ByteVector second(hash->HashBlockSize(), 0x5C);
    hash->Update(first);
    const ByteVector afterFirst = snapshot();
    hash->Clear();
    hash->Update(second);
    const ByteVector afterSecond = snapshot();
    std::destroy_at(hash);
    const ByteVector gone = snapshot();

    size_t secretBytes = 0;
    for (size_t i = 0; i < sizeof storage; ++i) {
        if (afterFirst[i] == afterSecond[i]) continue;
        ++secretBytes;
        EXPECT_EQ(gone[i], 0) << "at offset " << i;
    }
    // The chaining value was found.
    EXPECT_GE(secretBytes, Hash().OutputLength() / 2);
}

} // namespace

TEST(HashFunctions, WipeTheirChainingValueWhenTheyGo)
{
    ExpectTheStateWipedWhenTheHashGoes<MD5>();
    ExpectTheStateWipedWhenTheHashGoes<SHA1>();
    ExpectTheStateWipedWhenTheHashGoes<SHA224>();
    ExpectTheStateWipedWhenTheHashGoes<SHA256>();
    ExpectTheStateWipedWhenTheHashGoes<SHA384>();
    ExpectTheStateWipedWhenTheHashGoes<SHA512>();
    ExpectTheStateWipedWhenTheHashGoes<GOST34311>();
}
