#include "Common/Algorithms/AlgorithmFactory.h"

#include "Common/Algorithms/SCANName.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

using namespace ZARNBase;
using testing::ElementsAre;

namespace {

/// Its result is the name of the provider that made it, followed by what it was fed.
class EchoHash final : public HashFunction {
public:
    explicit EchoHash(std::string origin) : m_origin(origin), m_text(std::move(origin)) {}

    std::string Name() const override { return "SHA-1"; }
    void Clear() override { m_text = m_origin; }
    size_t OutputLength() const override { return m_text.size(); }
    size_t HashBlockSize() const override { return 0; }
    void Update(ByteSpan bytes) override { m_text += AsText(bytes); }
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<EchoHash>(m_origin); }

private:
    void WriteResult(MutableByteSpan out) override { std::ranges::copy(m_text, out.begin()); }

    std::string m_origin;
    std::string m_text;
};

class CountingProvider final : public Provider {
public:
    CountingProvider(std::string name, int& requests) : m_name(std::move(name)), m_requests(requests) {}

    std::string Name() const override { return m_name; }

    std::unique_ptr<HashFunction> FindHashFunction(const SCANName& request, AlgorithmFactory&) const override
    {
        ++m_requests;
        return request.AlgorithmName() == "SHA-1" ? std::make_unique<EchoHash>(m_name) : nullptr;
    }

private:
    std::string m_name;
    int& m_requests;
};

class Factory : public testing::Test {
protected:
    void Add(const char* name) { factory.AddProvider(std::make_unique<CountingProvider>(name, requests)); }

    std::string Origin(std::string_view name, std::string_view provider = {})
    {
        return std::string(AsText(factory.MakeHashFunction(name, provider)->Final()));
    }

    int requests = 0;
    AlgorithmFactory factory{NoMutexProducer()};
};

} // namespace

TEST_F(Factory, AsksEveryProviderOnceForANameAndOnceForEachAlias)
{
    Add("One");
    Add("Two");
    const HashFunction* prototype = factory.PrototypeHashFunction("SHA-1");
    EXPECT_EQ(factory.PrototypeHashFunction("SHA-1"), prototype);
    EXPECT_EQ(requests, 2);

    // Whoever holds the first prototype may still be using it.
    EXPECT_EQ(factory.PrototypeHashFunction("SHA-160"), prototype);
    EXPECT_THAT(factory.ProvidersOf("SHA-160"), ElementsAre("One", "Two"));
    EXPECT_EQ(requests, 4);
}

TEST_F(Factory, PrefersTheNamedProviderThenBaseThenTheFirstByName)
{
    Add("Zeta");
    Add("Alpha");
    EXPECT_EQ(Origin("SHA-1"), "Alpha");
    Add("Base");
    EXPECT_EQ(Origin("SHA-1"), "Base");
    EXPECT_EQ(Origin("SHA-1", "Zeta"), "Zeta");
    EXPECT_EQ(factory.PrototypeHashFunction("SHA-1", "Other"), nullptr);
}

TEST_F(Factory, FindsNothingUnderAnUnknownNameOrOneWithAMode)
{
    Add("Base");
    EXPECT_EQ(factory.PrototypeHashFunction("SHA-1/CBC"), nullptr);
    EXPECT_THAT(factory.ProvidersOf("SHA-3"), ElementsAre());
    EXPECT_THROW_TEXT(Origin("SHA-3"), AlgorithmNotFound, "Could not find any algorithm SHA-3");
}

TEST(BufferedComputation, FeedsCountersBigEndianAndRefusesAShortBuffer)
{
    EchoHash hash("");
    hash.UpdateBigEndian(0x01020304);
    ByteVector tooShort(3);
    EXPECT_THROW(hash.Final(tooShort), InternalError);
    EXPECT_EQ(ToHex(hash.Final()), "01020304");
}

TEST(SCANName, SeparatesNameArgumentsAndModesAndResolvesAliases)
{
    const struct {
        const char* text;
        const char* withArguments;
        size_t argumentCount;
        std::vector<std::string> modes;
    } cases[] = {
        {"SHA-160", "SHA-1", 0, {}},
        {"AES-128/CBC/OneAndZeros", "AES-128", 0, {"CBC", "OneAndZeros"}},
        {"PBE-PKCS5v20(SHA-160,AES-256/CBC)", "PBE-PKCS5v20(SHA-1,AES-256/CBC)", 2, {}},
        {"RSA/EMSA-PSS(SHA-1,MGF1,20)", "RSA", 0, {"EMSA4(SHA-1,MGF1,20)"}},
        {"A(B(C(D(E)),F),G)", "A(B(C(D(E)),F),G)", 2, {}},
    };
    for (const auto& expected : cases) {
        const SCANName name(expected.text);
        EXPECT_EQ(name.GivenText(), expected.text);
        EXPECT_EQ(name.AsString(), expected.withArguments);
        EXPECT_EQ(name.ArgCount(), expected.argumentCount);
        EXPECT_EQ(name.ModeParts(), expected.modes);
    }

    const SCANName name("CFB(8)");
    EXPECT_EQ(name.ArgAsU32(0, 1), 8U);
    EXPECT_EQ(name.ArgAsU32(1, 1), 1U);
    EXPECT_THROW_TEXT(name.Arg(1), std::range_error, "Algorithm argument out of range");
}

TEST(SCANName, RefusesMalformedNames)
{
    const std::pair<std::string, std::string> cases[] = {{"HMAC(SHA-1", "Missing close paren"},
                                                         {"HMAC)", "Mismatched parens"},
                                                         {"()", "Empty name"},
                                                         {"/", "Empty name"}};
    for (const auto& [text, reason] : cases) {
        const std::string& name = text;
        EXPECT_THROW_TEXT(SCANName(name), DecodingError, "Decoding error - Bad SCAN-name '" + text + "': " + reason);
    }
}

TEST(ParseAlgorithmName, KeepsNestedArgumentsWholeAndRefusesUnbalancedOnes)
{
    EXPECT_THAT(ParseAlgorithmName("CBC"), ElementsAre("CBC"));
    EXPECT_THAT(ParseAlgorithmName("A(B(C,D),E)"), ElementsAre("A", "B(C,D)", "E"));
    for (const std::string text : {"A(B", "A(B,", "A)", "A(B)C", "A(B)(C)", "A((B)"}) {
        EXPECT_THROW_TEXT(ParseAlgorithmName(text), InvalidAlgorithmName, "Invalid algorithm name - " + text);
    }
}
