#include "TestDrives.h"

namespace {

using HostInPlace = TestDrives;

/// A host's crypto provider whose transforms hand back their input, as a host that leaves key files as they are may.
struct IdentityHost {
    static int32_t ZARN_CALL Transform(const char*, const uint8_t* data, uint32_t length, uint8_t** outData,
                                       uint32_t* outLength)
    {
        *outData = const_cast<uint8_t*>(data);
        *outLength = length + extraLength;
        return 0;
    }

    static int32_t ZARN_CALL FreeMemory(void*)
    {
        ++freed;
        return 0;
    }

    static int32_t ZARN_CALL NoRandom() { return 0; }

    IdentityHost()
    {
        freed = 0;
        extraLength = 0;
        table[47] = reinterpret_cast<void*>(Transform);
        table[48] = reinterpret_cast<void*>(Transform);
        table[64] = reinterpret_cast<void*>(FreeMemory);
        table[75] = reinterpret_cast<void*>(NoRandom);
        Library();
        Require(EXPORT(ZARNSetHostCryptoProvider)(reinterpret_cast<const HostCryptoProvider*>(table), 1));
    }

    ~IdentityHost() { EXPORT(ZARNSetHostCryptoProvider)(reinterpret_cast<const HostCryptoProvider*>(table), 0); }

    static inline int freed = 0;
    static inline uint32_t extraLength = 0;
    static inline void* table[77];
};

} // namespace

TEST_F(HostInPlace, AKeyFileThatTheHostHandsBackUnchangedLoadsAndIsNeverFreedByTheHost)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", "password");
    const auto loadedKey = [&](const char* name, Blob& publicKey) {
        const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
        Require(key->SetPerformer(performer));
        const StatusCode status = key->LoadStored(name);
        if (status == Status::Ok) Require(key->GetKeyInfo(nullptr, nullptr, publicKey.Out()));
        return status;
    };

    Blob hosted;
    {
        const IdentityHost host;
        const Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
        ASSERT_EQ(key->SetPerformer(performer), Status::Ok);
        ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "kept"), Status::Ok);
        EXPECT_EQ(loadedKey("kept", hosted), Status::Ok);
        EXPECT_EQ(IdentityHost::freed, 0);

        // A result in the library's own buffer cannot be longer than the buffer.
        IdentityHost::extraLength = 1;
        Blob longer;
        EXPECT_EQ(loadedKey("kept", longer), Status::TransformationFailed);
        EXPECT_EQ(IdentityHost::freed, 0);
    }
    // Without the host the file reads as the container that it is.
    Blob plain;
    ASSERT_EQ(loadedKey("kept", plain), Status::Ok);
    EXPECT_EQ(hosted.Hex(), plain.Hex());
}
