#include "Support/Host.h"
#include "Support/OpenSSL.h"
#include "Support/Slots.h"

#include <gtest/gtest.h>
#include <openssl/rsa.h>

#include <string>

// The terminal's signature of BSI TR-03110 terminal authentication, verified by OpenSSL over the message that the
// standard names: ID_PICC || r_PICC || Comp(PK_PCD) || A_PCD.

namespace {

/// The key pairs of terminals: EMSA1BSI takes no hash longer than the group order, so each hash of ECDSA has a curve.
enum class Family { EC256, EC384, EC512, RSA };

OpenSSL::Ptr<EVP_PKEY> NewKey(Family family)
{
    switch (family) {
    case Family::EC256: return OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP256r1"));
    case Family::EC384: return OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP384r1"));
    case Family::EC512: return OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "brainpoolP512r1"));
    case Family::RSA: break;
    }
    return OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048)));
}

/// A key of OpenSSL's making, and the private key entity that has loaded it.
struct TerminalKey {
    explicit TerminalKey(Family family) : openssl(NewKey(family))
    {
        const auto info = OpenSSL::Own(EVP_PKEY2PKCS8(openssl.get()));
        const ByteVector pkcs8 = OpenSSL::Encode(i2d_PKCS8_PRIV_KEY_INFO, info.get());
        entity = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
        Require(entity->Load(In(pkcs8), ""));
    }

    OpenSSL::Ptr<EVP_PKEY> openssl;
    Handle<ICPPrivateKey> entity;
};

/// One of each for the whole program; never released, since the library may be gone by the time statics end.
const TerminalKey& KeyOf(Family family)
{
    static const TerminalKey* const keys[] = {new TerminalKey(Family::EC256), new TerminalKey(Family::EC384),
                                              new TerminalKey(Family::EC512), new TerminalKey(Family::RSA)};
    return *keys[static_cast<size_t>(family)];
}

struct Algorithm {
    const char* oid;
    Family family;
    const char* hash;
    int padding; ///< RSA only.
};

// BSI TR-03110-3, A.6.4.
constexpr Algorithm TerminalAuthenticationAlgorithms[] = {
    {"0.4.0.127.0.7.2.2.2.1.1", Family::RSA, "SHA1", RSA_PKCS1_PADDING},
    {"0.4.0.127.0.7.2.2.2.1.2", Family::RSA, "SHA256", RSA_PKCS1_PADDING},
    {"0.4.0.127.0.7.2.2.2.1.3", Family::RSA, "SHA1", RSA_PKCS1_PSS_PADDING},
    {"0.4.0.127.0.7.2.2.2.1.4", Family::RSA, "SHA256", RSA_PKCS1_PSS_PADDING},
    {"0.4.0.127.0.7.2.2.2.1.5", Family::RSA, "SHA512", RSA_PKCS1_PADDING},
    {"0.4.0.127.0.7.2.2.2.1.6", Family::RSA, "SHA512", RSA_PKCS1_PSS_PADDING},
    {"0.4.0.127.0.7.2.2.2.2.1", Family::EC256, "SHA1", 0},
    {"0.4.0.127.0.7.2.2.2.2.2", Family::EC256, "SHA224", 0},
    {"0.4.0.127.0.7.2.2.2.2.3", Family::EC256, "SHA256", 0},
    {"0.4.0.127.0.7.2.2.2.2.4", Family::EC384, "SHA384", 0},
    {"0.4.0.127.0.7.2.2.2.2.5", Family::EC512, "SHA512", 0},
};

/// r || s as the SEQUENCE that OpenSSL verifies.
ByteVector DEROf(ByteView plain)
{
    const size_t half = plain.size() / 2;
    const auto signature = OpenSSL::Own(ECDSA_SIG_new());
    OpenSSL::Check(ECDSA_SIG_set0(signature.get(), OpenSSL::Number(plain.first(half)).release(),
                                  OpenSSL::Number(plain.subspan(half)).release()));
    return OpenSSL::Encode(i2d_ECDSA_SIG, signature.get());
}

bool Verifies(const Algorithm& algorithm, ByteView message, ByteView signature)
{
    const auto context = OpenSSL::Own(EVP_MD_CTX_new());
    EVP_PKEY_CTX* keyContext = nullptr;
    OpenSSL::Check(EVP_DigestVerifyInit_ex(context.get(), &keyContext, algorithm.hash, nullptr, nullptr,
                                           KeyOf(algorithm.family).openssl.get(), nullptr));
    ByteVector der;
    if (algorithm.family == Family::RSA) {
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_padding(keyContext, algorithm.padding));
        if (algorithm.padding == RSA_PKCS1_PSS_PADDING) {
            OpenSSL::Check(EVP_PKEY_CTX_set_rsa_pss_saltlen(keyContext, RSA_PSS_SALTLEN_AUTO));
        }
    } else {
        der = DEROf(signature);
        signature = der;
    }
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

ITAAuthenticator& Authenticator(ITerminalAuthentication& entity)
{
    ITAAuthenticator* authenticator = nullptr;
    Require(entity.GetAuthenticator(&authenticator));
    return *authenticator;
}

// As in BSI TR-03110-3: an identifier, an 8-byte challenge and a compressed key.
const ByteVector ChipIdentifier = FromHex("0102030405060708090A0B0C0D0E0F1011121314");
const ByteVector Challenge = FromHex("B1A2C3D4E5F60718");
const ByteVector CompressedKey = FromHex("1633CDF06F1E1CB8AEA2958F3C60B2D3377B27CED0C30C6EAD76A4DD8F447877");
const ByteVector Auxiliary = FromHex("7315060904007F000703010401530831393634303731"); // an age verification

ByteVector Message(bool withAuxiliary)
{
    ByteVector message = ChipIdentifier;
    message.insert(message.end(), Challenge.begin(), Challenge.end());
    message.insert(message.end(), CompressedKey.begin(), CompressedKey.end());
    if (withAuxiliary) message.insert(message.end(), Auxiliary.begin(), Auxiliary.end());
    return message;
}

/// Signs the message with the key of the algorithm's family.
StatusCode Sign(ITAAuthenticator& authenticator, const Algorithm& algorithm, Blob& signature,
                const HostBlob* fixedRandom = nullptr, const HostBlob* auxiliary = nullptr)
{
    return authenticator.Sign(KeyOf(algorithm.family).entity, algorithm.oid, In(CompressedKey), In(Challenge),
                              In(ChipIdentifier), fixedRandom, auxiliary, signature.Out());
}

} // namespace

TEST(TerminalAuthentication, SignsWhatOpenSSLVerifiesWithEveryAlgorithmOfTheStandard)
{
    const auto entity = Create<ITerminalAuthentication>(EntityType::TerminalAuthentication);
    ITAAuthenticator& authenticator = Authenticator(*entity);
    for (const Algorithm& algorithm : TerminalAuthenticationAlgorithms) {
        SCOPED_TRACE(algorithm.oid);
        Blob signature;
        ASSERT_EQ(Sign(authenticator, algorithm, signature), Status::Ok);
        const size_t lengths[] = {64, 96, 128, 256};
        EXPECT_EQ(signature.Bytes().size(), lengths[static_cast<size_t>(algorithm.family)]);
        EXPECT_TRUE(Verifies(algorithm, Message(false), signature.Bytes()));

        Blob withAuxiliary;
        ASSERT_EQ(Sign(authenticator, algorithm, withAuxiliary, nullptr, In(Auxiliary)), Status::Ok);
        EXPECT_TRUE(Verifies(algorithm, Message(true), withAuxiliary.Bytes()));
        EXPECT_FALSE(Verifies(algorithm, Message(false), withAuxiliary.Bytes()));
    }
}

TEST(TerminalAuthentication, SignsTheSameWithTheSameFixedRandomAndFailsWhenItRunsOut)
{
    const auto entity = Create<ITerminalAuthentication>(EntityType::TerminalAuthentication);
    ITAAuthenticator& authenticator = Authenticator(*entity);
    const Algorithm& ecdsa = TerminalAuthenticationAlgorithms[8];
    const ByteVector random = FromHex("9E56F509196784D963D1C0A401510EE7ADA3DCC5DEE04B154BF61AF1D5A6DECE");
    Blob first, second, other;
    ASSERT_EQ(Sign(authenticator, ecdsa, first, In(random)), Status::Ok);
    ASSERT_EQ(Sign(authenticator, ecdsa, second, In(random)), Status::Ok);
    EXPECT_EQ(first.Bytes(), second.Bytes());
    EXPECT_TRUE(Verifies(ecdsa, Message(false), first.Bytes()));
    ASSERT_EQ(Sign(authenticator, ecdsa, other), Status::Ok);
    EXPECT_NE(other.Bytes(), first.Bytes());

    Blob none;
    EXPECT_EQ(Sign(authenticator, ecdsa, none, In(ByteView(random).first(4))), Status::TransformationFailed);
    EXPECT_TRUE(none.Bytes().empty());
}

TEST(TerminalAuthentication, AnswersBadArgumentsAndKeysWithoutAKeyWithStatusCodes)
{
    const auto entity = Create<ITerminalAuthentication>(EntityType::TerminalAuthentication);
    ITAAuthenticator& authenticator = Authenticator(*entity);
    ICPPrivateKey* key = KeyOf(Family::EC256).entity;
    const auto emptyKey = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    const auto otherEntity = Create<IZARNEntity>(EntityType::BAC);
    const std::string longOID = "1.2." + std::string(253, '1');
    const ByteVector byte(1, 0x00);
    const HostBlob noData{1, nullptr};
    const HostBlob noLength{0, const_cast<uint8_t*>(byte.data())};
    const char* const oid = TerminalAuthenticationAlgorithms[8].oid;
    Blob out;
    struct Row {
        const char* what;
        ICPPrivateKey* key;
        const char* oid;
        const HostBlob* partA;
        const HostBlob* fixedRandom;
        const HostBlob* auxiliary;
        HostBlob* signature;
        StatusCode expected;
    };
    const In part(CompressedKey);
    const Row rows[] = {
        {"no key entity", nullptr, oid, part, nullptr, nullptr, out.Out(), Status::WrongParameter},
        {"no OID", key, nullptr, part, nullptr, nullptr, out.Out(), Status::WrongParameter},
        {"an empty OID", key, "", part, nullptr, nullptr, out.Out(), Status::WrongParameter},
        {"an OID of 257 characters", key, longOID.c_str(), part, nullptr, nullptr, out.Out(), Status::WrongParameter},
        {"no part A", key, oid, nullptr, nullptr, nullptr, out.Out(), Status::WrongParameter},
        {"part A without data", key, oid, &noData, nullptr, nullptr, out.Out(), Status::WrongParameter},
        {"part A of no bytes", key, oid, &noLength, nullptr, nullptr, out.Out(), Status::WrongParameter},
        {"no output", key, oid, part, nullptr, nullptr, nullptr, Status::WrongParameter},
        {"an empty fixed random", key, oid, part, &noLength, nullptr, out.Out(), Status::WrongParameter},
        {"empty auxiliary data", key, oid, part, nullptr, &noData, out.Out(), Status::WrongParameter},
        {"another kind of entity", reinterpret_cast<ICPPrivateKey*>(static_cast<IZARNEntity*>(otherEntity)), oid, part,
         nullptr, nullptr, out.Out(), Status::WrongParameter},
        {"a key entity without a key", emptyKey, oid, part, nullptr, nullptr, out.Out(), Status::WrongState},
        {"an OID without a name", key, "1.2.3.4", part, nullptr, nullptr, out.Out(), Status::NotSupported},
        // EMSA1BSI refuses a hash longer than the order.
        {"SHA-512 with a 256-bit key", key, "0.4.0.127.0.7.2.2.2.2.5", part, nullptr, nullptr, out.Out(),
         Status::TransformationFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(authenticator.Sign(row.key, row.oid, row.partA, In(Challenge), In(ChipIdentifier), row.fixedRandom,
                                     row.auxiliary, row.signature),
                  row.expected);
        EXPECT_TRUE(out.Bytes().empty());
    }

    EXPECT_EQ(entity->GetAuthenticator(nullptr), Status::WrongParameter);
    EXPECT_EQ(entity->SetVersion(3), Status::WrongParameter);
    ITAAuthenticator* none = nullptr;
    EXPECT_EQ(entity->GetAuthenticator(&none), Status::WrongState);
    ASSERT_EQ(entity->SetVersion(1), Status::Ok);
    Blob signature;
    ASSERT_EQ(Sign(Authenticator(*entity), TerminalAuthenticationAlgorithms[8], signature), Status::Ok);
    EXPECT_TRUE(Verifies(TerminalAuthenticationAlgorithms[8], Message(false), signature.Bytes()));
}

TEST(TerminalAuthentication, RefusesASchemeOfAnotherKeyFamily)
{
    // An RSA key under an ECDSA scheme would apply the private exponent to a bare digest.
    const struct {
        const char* oid;
        Family key;
    } rows[] = {
        {"0.4.0.127.0.7.2.2.2.2.1", Family::RSA},   // ECDSA with SHA-1
        {"0.4.0.127.0.7.2.2.2.2.3", Family::RSA},   // ECDSA with SHA-256
        {"1.2.840.10045.4.3.2", Family::RSA},       // ecdsa-with-SHA256 of X9.62
        {"0.4.0.127.0.7.2.2.2.1.1", Family::EC256}, // RSA PKCS #1 v1.5 with SHA-1
        {"0.4.0.127.0.7.2.2.2.1.4", Family::EC256}, // RSA-PSS with SHA-256
        {"1.2.840.113549.1.1.11", Family::EC256},   // sha256WithRSAEncryption
    };
    const auto entity = Create<ITerminalAuthentication>(EntityType::TerminalAuthentication);
    ITAAuthenticator& authenticator = Authenticator(*entity);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.oid);
        Blob signature;
        EXPECT_EQ(authenticator.Sign(KeyOf(row.key).entity, row.oid, In(CompressedKey), In(Challenge),
                                     In(ChipIdentifier), nullptr, nullptr, signature.Out()),
                  Status::WrongParameter);
        EXPECT_TRUE(signature.Bytes().empty());
    }
}

TEST(TerminalAuthentication, SignsBySlotNumber)
{
    void* entity = nullptr;
    Require(Library().CreateEntity(EntityType::TerminalAuthentication, reinterpret_cast<IZARNEntity**>(&entity)));
    EXPECT_EQ(CallSlot<IZARN*>(entity, 1), &Library());
    ASSERT_EQ(CallSlot<StatusCode>(entity, 2, int32_t{1}), Status::Ok);
    void* authenticator = nullptr;
    ASSERT_EQ(CallSlot<StatusCode>(entity, 3, &authenticator), Status::Ok);
    EXPECT_EQ(CallSlot<IZARN*>(authenticator, 1), &Library());
    const Algorithm& algorithm = TerminalAuthenticationAlgorithms[1];
    Blob signature;
    ASSERT_EQ((CallSlot<StatusCode>(
                  authenticator, 2, static_cast<ICPPrivateKey*>(KeyOf(algorithm.family).entity), algorithm.oid,
                  static_cast<const HostBlob*>(In(CompressedKey)), static_cast<const HostBlob*>(In(Challenge)),
                  static_cast<const HostBlob*>(In(ChipIdentifier)), static_cast<const HostBlob*>(nullptr),
                  static_cast<const HostBlob*>(In(Auxiliary)), signature.Out())),
              Status::Ok);
    EXPECT_TRUE(Verifies(algorithm, Message(true), signature.Bytes()));
    CallSlot<void>(authenticator, 0); // Does nothing: the authenticator lives with its entity.
    CallSlot<void>(entity, 0);
}
