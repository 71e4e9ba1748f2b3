#include "Common/Startup.h"

#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/LibraryState.h"
#include "Cryptography/SelfTest/PublicKeySelftests.h"
#include "Cryptography/SelfTest/SymmetricSelftests.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

class PowerOn : public testing::Test {
protected:
    void TearDown() override { DeinitializeLibrary(); }
};

/// Marks the state that is being initialised, then gives a known-answer test a wrong answer.
void MarkAndFailACipherTest(AlgorithmFactory& factory)
{
    GlobalState().SetOption("Test", "Mark", "failing");
    CipherModeVector aes = CipherModeVectors[2];
    aes.ofb = aes.cfb;
    CipherModeKAT(factory, aes);
}

void MarkAndFailTheECDSATest(AlgorithmFactory&)
{
    GlobalState().SetOption("Test", "Mark", "failing");
    ECDSAVector ecdsa = ECDSAVectors[0];
    ecdsa.signature = ECDSAVectors[1].signature;
    ECDSAKAT(ecdsa);
}

void MarkAndRunOutOfMemory(AlgorithmFactory&)
{
    GlobalState().SetOption("Test", "Mark", "failing");
    throw MemoryExhaustion();
}

/// What the state holds when the self tests begin.
std::vector<std::string> seen;

void LookAround(AlgorithmFactory& factory)
{
    seen.push_back(&factory == &GlobalState().AlgorithmFactory() ? "the state's factory" : "another factory");
    seen.push_back(factory.ProviderAt(0)->Name());
    seen.push_back(GlobalState().DereferenceAlias("SHA-160"));
    seen.push_back(OIDToString(StringToOID("secp192r1")));
}

} // namespace

TEST_F(PowerOn, AFailingSelfTestLeavesNoState)
{
    const struct {
        Selftests selftests;
        const char* text;
    } failures[] = {
        {MarkAndFailACipherTest,
         "Internal error. Self test failed. Algorithm AES-128/OFB self-test failed (provider - Base)"},
        {MarkAndFailTheECDSATest, "Internal error. Self test failed. Algorithm ECDSA\\EMSA1(SHA-1) self-test failed "},
    };
    for (const auto& failure : failures) {
        GlobalState().SetOption("Test", "Mark", "old");
        EXPECT_THROW_TEXT(InitializeLibrary("ThreadSafe=On", failure.selftests), SelftestFailure, failure.text);
        // Neither the old state nor the failed one serves the next caller: it gets a new one.
        EXPECT_FALSE(GlobalState().IsSetOption("Test", "Mark"));
    }
    GlobalState().SetOption("Test", "Mark", "old");
    EXPECT_THROW(InitializeLibrary("ThreadSafe=On", MarkAndRunOutOfMemory), std::bad_alloc);
    EXPECT_FALSE(GlobalState().IsSetOption("Test", "Mark"));
}

TEST_F(PowerOn, SelfTestsRunOnTheStatesFactoryAfterTheTablesAndTheDefaultProvider)
{
    seen.clear();
    InitializeLibrary("", LookAround);
    EXPECT_THAT(seen, testing::ElementsAre("the state's factory", "Base", "SHA-1", "secp192r1"));
    // The tests given are for this call alone.
    seen.clear();
    InitializeLibrary("ThreadSafe=On");
    EXPECT_TRUE(seen.empty());
}

TEST_F(PowerOn, TheStandardSelfTestsPassAndTheLibraryComesUp)
{
    RunPowerOnSelftests(GlobalState().AlgorithmFactory());
    DeinitializeLibrary();
    EXPECT_TRUE(InitializeLibraryAtLoad());
    EXPECT_EQ(GlobalState().AlgorithmFactory().ProviderAt(0)->Name(), "Base");
}

TEST_F(PowerOn, TheStandardSelfTestsSignOnTheNamedCurveAndFailWhenItIsWrong)
{
    // X9.62 prime192v2 shares the field and a of secp192r1 but has another b, G and n: the signature changes.
    GlobalState().SetOption("EC", "secp192r1", GlobalState().GetOption("EC", "X962p192v2"));
    EXPECT_THROW_TEXT(RunPowerOnSelftests(GlobalState().AlgorithmFactory()), SelftestFailure,
                      "Internal error. Self test failed. Algorithm ECDSA\\EMSA1(SHA-1) self-test failed ");
}
