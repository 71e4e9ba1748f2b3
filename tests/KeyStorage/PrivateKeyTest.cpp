/*
 * Checks private key entities against OpenSSL as an independent reader and writer of PKCS #8
 * containers. Containers made by OpenSSL or assembled here byte by byte go into Load, and what the
 * entity generates, exports or stores is opened again with OpenSSL. Where a container must be
 * refused, OpenSSL's own verdict on it is mostly checked first, to show whether the container is
 * sound. The storage tests work on key files in the fixture's folders for drives E and G, through
 * performers whose password encrypts the files.
 */
#include "Support/Cases.h"
#include "Support/DerBuilder.h"
#include "Support/OpenSSL.h"
#include "TestDrives.h"

#include <cstring>
#include <filesystem>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using PrivateKeyTest = TestDrives;

const char* const Password = "performer's password";

// Without a performer the entity still generates, loads and exports containers; the calls on
// stored keys need one and otherwise report WrongState.
Handle<ICPPrivateKey> NewKey(ICPPerformer* performer = nullptr)
{
    Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    if (performer) Require(key->SetPerformer(performer));
    return key;
}

/// What OpenSSL reads of a container; null if it cannot.
OpenSSL::Ptr<EVP_PKEY> TheirReading(ByteView der, const char* password = "")
{
    OpenSSL::Ptr<PKCS8_PRIV_KEY_INFO> info;
    // The password also picks the expected form: an empty one accepts just an unencrypted
    // PrivateKeyInfo, any other just an encrypted container. A successful reading therefore shows
    // whether the key was encrypted, as well as that it can be parsed.
    if (*password == '\0') {
        info = OpenSSL::Decode(d2i_PKCS8_PRIV_KEY_INFO, der);
    } else if (const auto sig = OpenSSL::Decode(d2i_X509_SIG, der)) {
        info.reset(PKCS8_decrypt(sig.get(), password, static_cast<int>(std::strlen(password))));
    }
    return info ? OpenSSL::Ptr<EVP_PKEY>(EVP_PKCS82PKEY(info.get())) : nullptr;
}

ByteVector Exported(ICPPrivateKey* key, const char* password = "")
{
    Blob container;
    Require(key->Export(password, container.Out()));
    return container.Bytes();
}

/// A container encrypted under PBES2 with AES-256-CBC (RFC 8018, A.2 and A.4) whose PBKDF2 parameters are the salt,
/// the iteration count and then `rest`; its key is derived with HMAC over `hash` (OpenSSL's name), 2048 iterations and
/// 32 bytes, whatever `count` writes of the iteration count.
ByteVector PBES2Container(ByteView plain, const char* password, const char* hash, const ByteVector& rest,
                          const ByteVector& count = Integer(2048))
{
    const ByteVector salt(16, 0x5A);
    const ByteVector iv(16, 0x1C);
    constexpr int iterations = 2048;
    uint8_t key[32];
    OpenSSL::Check(PKCS5_PBKDF2_HMAC(password, static_cast<int>(std::strlen(password)), salt.data(),
                                     static_cast<int>(salt.size()), iterations, EVP_get_digestbyname(hash), sizeof key,
                                     key));
    const auto cipher = OpenSSL::Own(EVP_CIPHER_CTX_new());
    OpenSSL::Check(EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, key, iv.data()));
    // CBC padding adds 1 to 16 bytes, so 16 spare bytes are enough. For 40 bytes of input the
    // update writes 32 and the final call 16 more, 48 in all, and the buffer of 56 is then cut to
    // that.
    ByteVector encrypted(plain.size() + 16);
    int written = 0;
    int last = 0;
    OpenSSL::Check(
        EVP_EncryptUpdate(cipher.get(), encrypted.data(), &written, plain.data(), static_cast<int>(plain.size())));
    OpenSSL::Check(EVP_EncryptFinal_ex(cipher.get(), encrypted.data() + written, &last));
    encrypted.resize(static_cast<size_t>(written + last));

    // `rest` is already encoded and may hold no element, one or two, so it is joined in as raw
    // bytes behind the count. The identifier is PBKDF2's; those below are AES-256-CBC's and
    // PBES2's.
    const ByteVector kdf =
        Sequence({ObjectIdentifier("1.2.840.113549.1.5.12"), Tlv(0x30, Join({OctetString(salt), count, rest}))});
    const ByteVector encryption = Sequence({ObjectIdentifier("2.16.840.1.101.3.4.1.42"), OctetString(iv)});
    return Sequence(
        {Sequence({ObjectIdentifier("1.2.840.113549.1.5.13"), Sequence({kdf, encryption})}), OctetString(encrypted)});
}

} // namespace

// Load takes PBKDF2 parameters that end after the iteration count or the key length, and refuses
// whatever follows in the place of the pseudo-random function, even the default one spelled out.
TEST_F(PrivateKeyTest, ReadsPBKDF2ParametersWholeAndRefusesAnyPseudoRandomFunction)
{
    const auto theirs = OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP256r1"));
    const ByteVector plain = OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, OpenSSL::Own(EVP_PKEY2PKCS8(theirs.get())).get());
    const char* password = "secret";
    // The PRF AlgorithmIdentifiers of RFC 8018, B.1.
    const ByteVector hmacSHA1 = Sequence({ObjectIdentifier("1.2.840.113549.2.7"), Null});
    const ByteVector hmacSHA256 = Sequence({ObjectIdentifier("1.2.840.113549.2.9"), Null});
    // `hash` is the digest the key is really derived with. In the first four rows it matches the
    // function named in `rest`, so OpenSSL opens them and the refusal can only come from the
    // entity's own rule. The last two rows put a wrong type in that place, which OpenSSL refuses
    // as well.
    const struct {
        const char* what;
        const char* hash;
        ByteVector rest;
        bool openSSLReads;
    } cases[] = {
        {"the default PRF, named", "SHA1", hmacSHA1, true},
        {"the default PRF after the key length", "SHA1", Join({Integer(32), hmacSHA1}), true},
        {"HMAC-SHA-256", "SHA256", hmacSHA256, true},
        {"HMAC-SHA-256 after the key length", "SHA256", Join({Integer(32), hmacSHA256}), true},
        {"an OCTET STRING", "SHA1", OctetString({}), false},
        {"an OCTET STRING after the key length", "SHA1", Join({Integer(32), OctetString({})}), false},
    };
    // One entity serves all the cases: it holds a key from the accepted containers when the first
    // refused one arrives, so the WrongState below shows that a failed load also drops the key
    // held before.
    const Handle<ICPPrivateKey> key = NewKey();
    for (const ByteVector& rest : {ByteVector{}, Integer(32)}) {
        const ByteVector container = PBES2Container(plain, password, "SHA1", rest);
        ASSERT_TRUE(TheirReading(container, password));
        EXPECT_EQ(key->Load(In(container), password), Status::Ok) << ToHex(rest);
    }
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        const ByteVector container = PBES2Container(plain, password, example.hash, example.rest);
        ASSERT_EQ(TheirReading(container, password) != nullptr, example.openSSLReads);
        EXPECT_EQ(key->Load(In(container), password), Status::WrongFormat);
        char algorithm[257];
        EXPECT_EQ(key->GetKeyInfo(algorithm, nullptr, nullptr), Status::WrongState);
    }
}

TEST_F(PrivateKeyTest, RefusesPBKDF2CountsOutsideTheirRange)
{
    // RFC 8018, A.2: iterationCount and keyLength are INTEGER (1..MAX). A negative one must not be read as its
    // magnitude, which derives the key that the positive number would.
    const auto theirs = OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP256r1"));
    const ByteVector plain = OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, OpenSSL::Own(EVP_PKEY2PKCS8(theirs.get())).get());
    const char* password = "secret";
    // In two's complement F800 is 63488 - 65536 = -2048 and E0 is 224 - 256 = -32. The container
    // is still encrypted with a key from 2048 iterations and 32 bytes, so a reader that dropped
    // the sign would decrypt it and the test would fail.
    const struct {
        const char* what;
        ByteVector count;
        ByteVector rest;
    } cases[] = {
        {"an iteration count of -2048", FromHex("0202F800"), {}},
        {"a key length of -32", Integer(2048), FromHex("0201E0")},
        {"a key length of 0", Integer(2048), Integer(0)},
    };
    const Handle<ICPPrivateKey> key = NewKey();
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        const ByteVector container = PBES2Container(plain, password, "SHA1", example.rest, example.count);
        ASSERT_EQ(TheirReading(container, password), nullptr);
        EXPECT_EQ(key->Load(In(container), password), Status::WrongFormat);
    }
    // The same builder with numbers in range gives a container that loads, so the refusals above
    // come from the numbers alone.
    EXPECT_EQ(key->Load(In(PBES2Container(plain, password, "SHA1", Integer(32))), password), Status::Ok);
}

// Generate hands the key out in the container and does not keep it, so one entity can generate
// several keys in a row, and Export finds nothing after any of them.
TEST_F(PrivateKeyTest, GeneratesRSAAndECKeysAsContainersThatOpenSSLReads)
{
    const Handle<ICPPrivateKey> key = NewKey();
    const struct {
        uint32_t id;
        int type;
        int bits;
        const char* password;
    } kinds[] = {
        {KeyParametersId::RSA1024, EVP_PKEY_RSA, 1024, ""},
        {KeyParametersId::RSA2048, EVP_PKEY_RSA, 2048, "secret"},
        {KeyParametersId::Brainpool256, EVP_PKEY_EC, 256, ""},
        {KeyParametersId::Brainpool384, EVP_PKEY_EC, 384, "secret"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.id);
        Blob container;
        ASSERT_EQ(key->Generate(kind.id, kind.password, container.Out()), Status::Ok);
        const OpenSSL::Ptr<EVP_PKEY> theirs = TheirReading(container.Bytes(), kind.password);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(EVP_PKEY_get_base_id(theirs.get()), kind.type);
        EXPECT_EQ(EVP_PKEY_get_bits(theirs.get()), kind.bits);
        // The entity keeps nothing.
        Blob exported;
        EXPECT_EQ(key->Export("", exported.Out()), Status::WrongState);
    }
    // Parameter sets that cannot be generated are told apart by status: NotSupported for a MODP
    // group, TransformationFailed for Brainpool521 and WrongParameter for an identifier that is
    // not accepted at all. A null output is also a WrongParameter.
    Blob container;
    EXPECT_EQ(key->Generate(KeyParametersId::MODP2048, "", container.Out()), Status::NotSupported);
    EXPECT_EQ(key->Generate(KeyParametersId::Brainpool521, "", container.Out()), Status::TransformationFailed);
    EXPECT_EQ(key->Generate(0x16, "", container.Out()), Status::WrongParameter);
    EXPECT_EQ(key->Generate(KeyParametersId::Brainpool256, "", nullptr), Status::WrongParameter);
}

TEST_F(PrivateKeyTest, LoadsAContainerAndDescribesAndExportsItsKey)
{
    const auto theirs = OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP256r1"));
    const ByteVector plain = OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, OpenSSL::Own(EVP_PKEY2PKCS8(theirs.get())).get());

    const Handle<ICPPrivateKey> key = NewKey();
    char algorithm[257];
    int32_t bits = 0;
    Blob publicKey;
    EXPECT_EQ(key->GetKeyInfo(algorithm, &bits, publicKey.Out()), Status::WrongState);
    // The container is not encrypted, so the password given has no effect and is no reason to
    // refuse it.
    EXPECT_EQ(key->Load(In(plain), "any password"), Status::Ok);
    // An output that is not wanted may be null, as the public key is further down, but a call that
    // asks for nothing at all is refused.
    EXPECT_EQ(key->GetKeyInfo(nullptr, nullptr, nullptr), Status::WrongParameter);
    ASSERT_EQ(key->GetKeyInfo(algorithm, &bits, publicKey.Out()), Status::Ok);
    EXPECT_STREQ(algorithm, "ECDSA");
    EXPECT_EQ(bits, 256);
    // An uncompressed point on a 256-bit curve takes 1 + 32 + 32 = 65 bytes: the leading format
    // byte and the two coordinates.
    uint8_t point[65];
    size_t length = 0;
    OpenSSL::Check(EVP_PKEY_get_octet_string_param(theirs.get(), "encoded-pub-key", point, sizeof point, &length));
    EXPECT_EQ(publicKey.Hex(), ToHex({point, length}));

    for (const char* password : {"", "export"}) {
        const OpenSSL::Ptr<EVP_PKEY> back = TheirReading(Exported(key, password), password);
        ASSERT_TRUE(back);
        // Compared with 1, not merely tested for non-zero, because EVP_PKEY_eq reports keys of
        // different types and unsupported comparisons as negative numbers.
        EXPECT_EQ(EVP_PKEY_eq(back.get(), theirs.get()), 1);
    }
    Blob container;
    // Export insists on a password string, though it may be empty. ExportUnchecked takes null as
    // no password: the reading below, done without one, succeeds only on an unencrypted container.
    EXPECT_EQ(key->Export(nullptr, container.Out()), Status::WrongParameter);
    EXPECT_EQ(key->ExportUnchecked(nullptr, container.Out()), Status::Ok);
    EXPECT_TRUE(TheirReading(container.Bytes()));
    EXPECT_EQ(key->ReservedOperation1(0), Status::NotSupported);
    EXPECT_EQ(key->ReservedOperation2(0, 0), Status::NotSupported);

    // A failed load leaves no key.
    EXPECT_EQ(key->Load(In(ToBytes("not a key")), ""), Status::WrongFormat);
    EXPECT_EQ(key->GetKeyInfo(algorithm, nullptr, nullptr), Status::WrongState);
    EXPECT_EQ(key->Load(nullptr, ""), Status::WrongParameter);

    // The function is variadic and fetches the RSA size as a size_t, so a plain int would be
    // undefined behaviour here.
    const auto rsa = OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}));
    EXPECT_EQ(
        key->Load(In(OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, OpenSSL::Own(EVP_PKEY2PKCS8(rsa.get())).get())), ""),
        Status::Ok);
    ASSERT_EQ(key->GetKeyInfo(algorithm, &bits, nullptr), Status::Ok);
    EXPECT_STREQ(algorithm, "RSA");
    EXPECT_EQ(bits, 2048);
    EXPECT_EQ(key->Clear(), Status::Ok);
    // Clearing succeeds only while a key is held.
    EXPECT_EQ(key->Clear(), Status::WrongState);
}

// Follows one key through its file: generated and stored, loaded, copied to the same and another
// drive, deleted, then closed off by a logout and a wrong password. The order matters, as several
// calls depend on whether the entity holds a key at that point.
TEST_F(PrivateKeyTest, StoresLoadsAndDeletesKeyFilesUnderThePerformersPassword)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = NewKey(performer);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "team.lead"), Status::Ok);
    // The ending is added to the whole name. Replacing what follows the last dot would have turned
    // "team.lead" into "team.pkcs8".
    EXPECT_THAT(FilesOf('E'), ElementsAre("team.lead.pkcs8"));
    EXPECT_TRUE(TheirReading(ReadBytes(FileOf('E', "team.lead.pkcs8")), Password));

    char name[1025];
    // GenerateAndStore writes the file but leaves the entity empty, so there is no name until the
    // key is loaded.
    EXPECT_EQ(key->GetName(name), Status::WrongState);
    ASSERT_EQ(key->LoadStored("team.lead"), Status::Ok);
    EXPECT_EQ(key->GetName(name), Status::Ok);
    EXPECT_STREQ(name, "team.lead");
    EXPECT_EQ(performer->GetKeyName(0, name), Status::Ok);
    EXPECT_STREQ(name, "team.lead");
    // Refused because a key is held, not because of the name, which is free.
    EXPECT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "other"), Status::WrongState);

    // A null performer stands for the one bound to the key, so the copy lands on drive E.
    ASSERT_EQ(key->StoreTo("copy", nullptr), Status::Ok);
    const Handle<ICPPerformer> other = PerformerFor("G:", "another password");
    // The copy is encrypted under the receiving performer's password, not under that of the drive
    // the key came from.
    ASSERT_EQ(key->StoreTo("moved", other), Status::Ok);
    EXPECT_TRUE(TheirReading(ReadBytes(FileOf('G', "moved.pkcs8")), "another password"));
    // The fixture makes no folder for drive H, and the performer for G in the next line is given
    // no password; both end in WrongState, before anything is stored.
    EXPECT_EQ(key->StoreTo("moved", PerformerFor("H:", Password)), Status::WrongState);
    EXPECT_EQ(key->StoreTo("moved", PerformerFor("G:")), Status::WrongState);
    EXPECT_EQ(key->StoreTo("a:b", nullptr), Status::WrongParameter);

    // Starts at a value that is neither answer, so a call that reported Ok without setting it
    // would be noticed.
    int32_t exists = -1;
    EXPECT_EQ(key->IsStored("copy", &exists), Status::Ok);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(key->DeleteStored("copy"), Status::Ok);
    EXPECT_EQ(key->IsStored("copy", &exists), Status::Ok);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(key->GetName(name), Status::WrongState); // Deleting drops the key held.

    // Logged out, the key held goes and no file is read.
    ASSERT_EQ(key->LoadStored("team.lead"), Status::Ok);
    ASSERT_EQ(performer->Logout(), Status::Ok);
    EXPECT_EQ(key->LoadStored("team.lead"), Status::WrongState);
    EXPECT_EQ(key->Export("", Blob().Out()), Status::WrongState);
    EXPECT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "new"), Status::WrongState);
    // Login does not compare the password with the stored keys, so a wrong one is accepted and
    // shows up only when a file fails to decrypt. That failure is WrongFormat, whereas a file that
    // is not there gives OpenFailed.
    ASSERT_EQ(performer->Login("a wrong password"), Status::Ok);
    EXPECT_EQ(key->LoadStored("team.lead"), Status::WrongFormat);
    EXPECT_EQ(key->LoadStored("missing"), Status::OpenFailed);

    ICPPerformer* bound = nullptr;
    ASSERT_EQ(key->GetPerformer(&bound), Status::Ok);
    EXPECT_EQ(bound, static_cast<ICPPerformer*>(performer));
    // GetPerformer hands out a reference of its own, which the caller has to release.
    bound->Release();
    key->ReleasePerformer();
    EXPECT_EQ(key->GetPerformer(&bound), Status::WrongState);
    EXPECT_EQ(key->IsStored("team.lead", &exists), Status::WrongState);
}

// Import decrypts the container with its own password and stores the key under the performer's. It
// keeps no key in the entity, and like GenerateAndStore it is refused while one is held.
TEST_F(PrivateKeyTest, ImportsAContainerUnderThePerformersPassword)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = NewKey(performer);
    Blob container;
    ASSERT_EQ(key->Generate(KeyParametersId::Brainpool224, "import", container.Out()), Status::Ok);
    EXPECT_EQ(key->Import("imported", "wrong", container), Status::WrongFormat);
    // The failed import left no file, and neither did Generate, although the entity has a
    // performer.
    EXPECT_THAT(FilesOf('E'), IsEmpty());
    ASSERT_EQ(key->Import("imported", "import", container), Status::Ok);
    EXPECT_EQ(key->Export("", Blob().Out()), Status::WrongState);
    ASSERT_EQ(key->LoadStored("imported"), Status::Ok);
    EXPECT_EQ(key->Import("again", "import", container), Status::WrongState);
}

// A rename needs a key loaded from a file, and the entity takes on the new name along with the
// file.
TEST_F(PrivateKeyTest, RenamesAKeyFileWithoutEverLosingIt)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPrivateKey> key = NewKey(performer);
    ASSERT_EQ(key->GenerateAndStore(KeyParametersId::Brainpool256, "alice"), Status::Ok);

    // A key that has no file has nothing to rename.
    Blob container;
    // Loaded from memory, this key has no stored name, unlike one read by LoadStored.
    ASSERT_EQ(key->Generate(KeyParametersId::Brainpool256, "", container.Out()), Status::Ok);
    ASSERT_EQ(key->Load(container, ""), Status::Ok);
    EXPECT_EQ(key->Rename("bob"), Status::WrongParameter);
    EXPECT_THAT(FilesOf('E'), ElementsAre("alice.pkcs8"));

    ASSERT_EQ(key->LoadStored("alice"), Status::Ok);
    const ByteVector exported = Exported(key);
    // Renaming to the present name succeeds and changes nothing. A name that differs only in case
    // is refused: on a file system that ignores case, both would mean the same file.
    EXPECT_EQ(key->Rename("alice"), Status::Ok);
    EXPECT_EQ(key->Rename("ALICE"), Status::WrongParameter);
    EXPECT_EQ(key->Rename("b*b"), Status::WrongParameter);
    EXPECT_THAT(FilesOf('E'), ElementsAre("alice.pkcs8"));

    ASSERT_EQ(key->Rename("bob"), Status::Ok);
    EXPECT_THAT(FilesOf('E'), ElementsAre("bob.pkcs8"));
    char name[1025];
    ASSERT_EQ(key->GetName(name), Status::Ok);
    EXPECT_STREQ(name, "bob");
    ASSERT_EQ(key->LoadStored("bob"), Status::Ok);
    // Both exports are unencrypted, so they can be compared byte for byte; the key behind the new
    // name is the one from before.
    EXPECT_EQ(Exported(key), exported);

    // The file went meanwhile: nothing is written under the new name.
    std::filesystem::remove(FileOf('E', "bob.pkcs8"));
    // The entity still holds the key and could have written it out again, but a rename acts on the
    // existing file and fails without it.
    EXPECT_EQ(key->Rename("carol"), Status::OpenFailed);
    EXPECT_THAT(FilesOf('E'), IsEmpty());
}

// Counts references. Creation gives 1 and binding makes it 2; binding the same performer again
// must leave it at 2. After the test's own Release it is 1, so AddRef returns 2. One Release later
// the key holds the last reference and gives it up at the end of the block.
TEST_F(PrivateKeyTest, KeepsItsPerformerAliveAndGivesItBackWhenItGoes)
{
    ICPPerformer* performer = nullptr;
    ASSERT_EQ(Library().CreatePerformer("E:", &performer), Status::Ok);
    {
        const Handle<ICPPrivateKey> key = NewKey(performer);
        EXPECT_EQ(key->SetPerformer(performer), Status::Ok); // Again: still alive.
        performer->Release();
        EXPECT_EQ(performer->AddRef(), 2u);
        performer->Release();
    }
}

TEST_F(PrivateKeyTest, RefusesContainersUnderAnEmptySaltOrScryptAndPKCS12Files)
{
    const auto theirs = OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP256r1"));
    const auto info = OpenSSL::Own(EVP_PKEY2PKCS8(theirs.get()));
    const ByteVector plain = OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, info.get());

    // RFC 7914, 7: PBES2 with scrypt and AES-256-CBC, as OpenSSL writes it.
    X509_ALGOR* scrypt = PKCS5_pbe2_set_scrypt(EVP_aes_256_cbc(), nullptr, 0, nullptr, 1024, 8, 1);
    OpenSSL::Check(scrypt != nullptr);
    // PKCS8_set0_pbe takes over `scrypt` when it succeeds, which is why that pointer has no owner
    // of its own here; freeing it as well would free it twice.
    const auto scryptSig =
        OpenSSL::Own(PKCS8_set0_pbe(Password, static_cast<int>(std::strlen(Password)), info.get(), scrypt));
    const ByteVector underScrypt = OpenSSL::Encode(i2d_X509_SIG, scryptSig.get());

    // RFC 8018, A.4 and 6.2: PBES2 with PBKDF2 (HMAC-SHA-1) over an empty salt, and AES-256-CBC, made by hand, for
    // OpenSSL writes no empty salt.
    ByteVector secret(32), iv(16, 0x42);
    // HMAC-SHA-1 is the default of PBKDF2, so the parameters built below can leave the function
    // out. The refusal then cannot be due to a named function and has to come from the empty salt.
    OpenSSL::Check(PKCS5_PBKDF2_HMAC(Password, static_cast<int>(std::strlen(Password)), nullptr, 0, 2048, EVP_sha1(),
                                     static_cast<int>(secret.size()), secret.data()));
    const auto cipher = OpenSSL::Own(EVP_CIPHER_CTX_new());
    OpenSSL::Check(EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, secret.data(), iv.data()));
    ByteVector encrypted(plain.size() + 16);
    int length = 0, last = 0;
    OpenSSL::Check(
        EVP_EncryptUpdate(cipher.get(), encrypted.data(), &length, plain.data(), static_cast<int>(plain.size())));
    OpenSSL::Check(EVP_EncryptFinal_ex(cipher.get(), encrypted.data() + length, &last));
    encrypted.resize(static_cast<size_t>(length + last));
    const ByteVector kdf =
        Sequence({ObjectIdentifier("1.2.840.113549.1.5.12"), Sequence({OctetString({}), Integer(2048)})});
    const ByteVector scheme = Sequence({ObjectIdentifier("2.16.840.1.101.3.4.1.42"), OctetString(iv)});
    const ByteVector underEmptySalt = Sequence(
        {Sequence({ObjectIdentifier("1.2.840.113549.1.5.13"), Sequence({kdf, scheme})}), OctetString(encrypted)});

    // This entity only supplies the PKCS #12 file, which needs a loaded key; the list of
    // certificates to go with it is empty.
    const Handle<ICPPrivateKey> ours = NewKey();
    ASSERT_EQ(ours->Load(In(plain), ""), Status::Ok);
    Blob pfx;
    ASSERT_EQ(ours->ExportPKCS12(Create<ICPCertificatesList>(EntityType::CPCertificatesList), Password, pfx.Out()),
              Status::Ok);

    const std::pair<const char*, ByteVector> containers[] = {
        {"scrypt", underScrypt}, {"an empty salt", underEmptySalt}, {"a PKCS #12 file", pfx.Bytes()}};
    for (const auto& [name, container] : containers) {
        SCOPED_TRACE(name);
        // TheirReading understands PKCS #8 alone, so the PKCS #12 file has no such check. For the
        // other two it proves that password and encryption are right and that the entity refuses a
        // readable container.
        if (std::string(name) != "a PKCS #12 file") {
            const OpenSSL::Ptr<EVP_PKEY> read = TheirReading(container, Password);
            ASSERT_TRUE(read);
            EXPECT_EQ(EVP_PKEY_eq(read.get(), theirs.get()), 1);
        }
        const Handle<ICPPrivateKey> key = NewKey();
        EXPECT_EQ(key->Load(In(container), Password), Status::WrongFormat);
        // Asking for the public key alone is a valid request, so WrongState here means that no key
        // was loaded.
        EXPECT_EQ(key->GetKeyInfo(nullptr, nullptr, Blob().Out()), Status::WrongState);
    }
    // Nor is a PKCS #12 file a list of certificates.
    EXPECT_NE(Create<ICPCertificatesList>(EntityType::CPCertificatesList)->Decode(pfx), Status::Ok);
}

// Passes entities of other kinds where a performer is expected, as a caller with a mistaken cast
// would, and checks that they are refused without changing the binding or writing a file.
TEST_F(PrivateKeyTest, TakesNoOtherEntityForAPerformer)
{
    const Handle<ICPPerformer> performer = PerformerFor("E:", Password);
    const Handle<ICPPerformer> other = PerformerFor("G:", Password);
    const auto certificate = Create<ICPCertificate>(EntityType::CPCertificate);
    const auto cvCertificate = Create<ICVCertificate>(EntityType::CVCertificate);
    const auto store = Create<ICVCertificatesStore>(EntityType::CVCertificateStore);
    const auto bac = Create<IZARNEntity>(EntityType::BAC);
    const Handle<ICPPrivateKey> key = NewKey(performer);
    Blob container;
    ASSERT_EQ(key->Generate(KeyParametersId::Brainpool256, "", container.Out()), Status::Ok);
    // A key is loaded first so that StoreTo has something to store; otherwise its refusal could be
    // put down to the missing key instead of the wrong entity.
    ASSERT_EQ(key->Load(container, ""), Status::Ok);
    // The cast does not convert anything: the pointer still refers to an entity of another class,
    // on which calling a performer's method would be undefined behaviour.
    const auto asPerformer = [](IZARNEntity* entity) { return reinterpret_cast<ICPPerformer*>(entity); };
    const struct {
        const char* what;
        ICPPerformer* entity;
    } wrong[] = {
        {"an X.509 certificate", asPerformer(static_cast<IZARNEntity*>(certificate))},
        {"a CV certificate", asPerformer(static_cast<IZARNEntity*>(cvCertificate))},
        {"a CV store", asPerformer(static_cast<IZARNEntity*>(store))},
        {"a BAC entity", asPerformer(bac)},
        {"the key itself", asPerformer(static_cast<IZARNEntity*>(key))},
    };
    for (const auto& row : wrong) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(key->SetPerformer(row.entity), Status::WrongParameter);
        ICPPerformer* bound = nullptr;
        ASSERT_EQ(key->GetPerformer(&bound), Status::Ok);
        EXPECT_EQ(bound, static_cast<ICPPerformer*>(performer)) << "the performer bound before stays";
        bound->Release();
        EXPECT_EQ(key->StoreTo("copy", row.entity), Status::WrongParameter);
    }
    EXPECT_THAT(FilesOf('E'), IsEmpty());
    EXPECT_THAT(FilesOf('G'), IsEmpty());
    // None of them was called: each is whole, and the key's own performer still works.
    EXPECT_EQ(certificate->GetType(), EntityType::CPCertificate);
    EXPECT_EQ(cvCertificate->GetType(), EntityType::CVCertificate);
    EXPECT_EQ(store->IsLoaded(), 1);
    // The same key still goes to both drives: to G through the performer passed in, and to E
    // through the bound one that null stands for.
    ASSERT_EQ(key->StoreTo("copy", other), Status::Ok);
    ASSERT_EQ(key->StoreTo("copy", nullptr), Status::Ok);
    EXPECT_THAT(FilesOf('E'), ElementsAre("copy.pkcs8"));
    EXPECT_THAT(FilesOf('G'), ElementsAre("copy.pkcs8"));
}
