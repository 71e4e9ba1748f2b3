/*
 * Checks how AlgorithmFactory asks its providers for hash functions, caches the answers and
 * chooses among them, and how algorithm names are split into name, arguments and modes. The test
 * providers hand out EchoHash objects, whose output begins with the provider's name, so a digest
 * shows who served a request. A counter shared with the providers shows when the factory asked
 * them and when it used its cache. The same lookups are then run from several threads at once,
 * where prototypes already handed out must stay valid.
 */
#include "Common/Algorithms/AlgorithmFactory.h"

#include "Common/Algorithms/SCANName.h"
#include "Common/Runtime/LibraryState.h"
#include "Support/Hex.h"
#include "Support/Throws.h"

#include <atomic>
#include <latch>
#include <thread>

using namespace ZARNBase;
using testing::ElementsAre;

namespace {

/// Its result is the name of the provider that made it, followed by what it was fed.
class EchoHash final : public HashFunction {
public:
    // Members are initialised in the order of their declaration, so m_origin is copied before
    // origin is moved into m_text. Declaring m_text ahead of m_origin would leave m_origin with a
    // moved-from string.
    explicit EchoHash(std::string origin, std::string name = "SHA-1")
        : m_name(std::move(name)), m_origin(origin), m_text(std::move(origin))
    {
    }

    std::string Name() const override { return m_name; }
    void Clear() override { m_text = m_origin; }
    // The length grows with the input: with origin "One" and two bytes fed it is 5. A buffer for
    // the result has to be sized after the last Update.
    size_t OutputLength() const override { return m_text.size(); }
    size_t HashBlockSize() const override { return 0; }
    void Update(ByteSpan bytes) override { m_text += AsText(bytes); }
    // The copy starts from the origin alone; text fed to this object is not carried over.
    std::unique_ptr<HashFunction> Clone() const override { return std::make_unique<EchoHash>(m_origin, m_name); }

private:
    // Copies without a length check of its own, so out must hold at least OutputLength() bytes.
    // Clearing afterwards lets the object be used for the next message.
    void WriteResult(MutableByteSpan out) override
    {
        std::ranges::copy(m_text, out.begin());
        Clear();
    }

    std::string m_name;
    std::string m_origin;
    std::string m_text;
};

// Counts each request, including those it answers with null. The counter is a plain int owned by
// the caller, so it must outlive the provider and be used from one thread only.
class CountingProvider final : public Provider {
public:
    CountingProvider(std::string name, int& requests) : m_name(std::move(name)), m_requests(requests) {}

    std::string Name() const override { return m_name; }

    std::unique_ptr<HashFunction> FindHashFunction(const SCANName& request, AlgorithmFactory&) const override
    {
        ++m_requests;
        // Compares with "SHA-1" alone. A request for "SHA-160" is answered only because SCANName
        // has resolved the alias by then.
        return request.AlgorithmName() == "SHA-1" ? std::make_unique<EchoHash>(m_name) : nullptr;
    }

private:
    std::string m_name;
    int& m_requests;
};

/// Answers for every name, and fails after the first provider has answered.
class FailingProvider final : public Provider {
public:
    std::string Name() const override { return "Failing"; }

    std::unique_ptr<HashFunction> FindHashFunction(const SCANName&, AlgorithmFactory&) const override
    {
        throw std::runtime_error("Provider failed");
    }
};

class Factory : public testing::Test {
protected:
    void Add(const char* name) { factory.AddProvider(std::make_unique<CountingProvider>(name, requests)); }

    // Finishes a hash that was fed nothing, so the result is just the name of the provider that
    // made it.
    std::string Origin(std::string_view name, std::string_view provider = {})
    {
        return std::string(AsText(factory.MakeHashFunction(name, provider)->Final()));
    }

    // Declared before factory, and so destroyed after it, because the providers in the factory
    // hold a reference to it.
    int requests = 0;
    AlgorithmFactory factory{NoMutexProducer()};
};

} // namespace

TEST_F(Factory, AsksEveryProviderOnceForANameAndOnceForEachAlias)
{
    Add("One");
    Add("Two");
    // The first lookup asks both providers, which makes 2, and the repeat is served from the
    // cache. The alias is cached under its own name and costs 2 more, which makes 4, while
    // ProvidersOf adds none.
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
    // Added against the alphabet, so that "Alpha" can win only by its name and not by having been
    // added first.
    Add("Zeta");
    Add("Alpha");
    EXPECT_EQ(Origin("SHA-1"), "Alpha");
    Add("Base");
    EXPECT_EQ(Origin("SHA-1"), "Base");
    EXPECT_EQ(Origin("SHA-1", "Zeta"), "Zeta");
    // A provider asked for by name but not present gives null; the factory does not fall back on
    // another.
    EXPECT_EQ(factory.PrototypeHashFunction("SHA-1", "Other"), nullptr);
}

TEST_F(Factory, FindsNothingUnderAnUnknownNameOrOneWithAMode)
{
    Add("Base");
    EXPECT_EQ(factory.PrototypeHashFunction("SHA-1/CBC"), nullptr);
    EXPECT_THAT(factory.ProvidersOf("SHA-3"), ElementsAre());
    EXPECT_THROW_TEXT(Origin("SHA-3"), AlgorithmNotFound, "Could not find any algorithm SHA-3");
}

TEST_F(Factory, AsksAgainAfterAProviderIsAdded)
{
    Add("One");
    factory.PrototypeHashFunction("SHA-1");
    factory.PrototypeHashFunction("SHA-1");
    EXPECT_EQ(requests, 1);
    Add("Two");
    // The new provider makes the factory forget its earlier answer: one request before, then one
    // to each of the two providers, which makes 3.
    EXPECT_EQ(Origin("SHA-1"), "One");
    EXPECT_EQ(requests, 3);
}

TEST_F(Factory, PassesFailuresOnAndKeepsWhatWasFoundBeforeThem)
{
    Add("One");
    factory.AddProvider(std::make_unique<FailingProvider>());
    // "One" has answered by the time the second provider throws, and that answer stays cached. The
    // next lookup succeeds without asking anyone, so the count remains 1.
    EXPECT_THROW_TEXT(factory.PrototypeHashFunction("SHA-1"), std::runtime_error, "Provider failed");
    EXPECT_EQ(Origin("SHA-1"), "One");
    EXPECT_EQ(requests, 1);
    // The failing provider would throw runtime_error if it were asked, so the DecodingError shows
    // that the name is parsed first.
    EXPECT_THROW_TEXT(factory.PrototypeHashFunction("HMAC(SHA-1"), DecodingError,
                      "Decoding error - Bad SCAN-name 'HMAC(SHA-1': Missing close paren");
}

TEST(GlobalFactory, RefusesANameThatNoProviderKnows)
{
    EXPECT_THROW_TEXT(GetBlockCipher("NoSuchCipher"), AlgorithmNotFound, "Could not find any algorithm NoSuchCipher");
    EXPECT_THROW_TEXT(GetHashFunction("NoSuchHash"), SearchError, "Could not find any algorithm NoSuchHash");
    EXPECT_THROW_TEXT(GetMAC("NoSuchMAC"), AlgorithmNotFound, "Could not find any algorithm NoSuchMAC");
    // The default provider asks the factory for the inner algorithm, whose failure passes through.
    EXPECT_THROW_TEXT(GetMAC("HMAC(NoSuchHash)"), AlgorithmNotFound, "Could not find any algorithm NoSuchHash");
}

// Threads race to fill an empty cache. Each must get the same prototypes as the others, and hashes
// from "Base" although "Other" was added first.
TEST(FactoryThreads, EightThreadsLookUpTheSameNamesAtOnce)
{
    /// Offers a hash under every name that begins with "H", and under "SHA-1".
    class SharedProvider final : public Provider {
    public:
        // The counter is atomic because several threads may be inside FindHashFunction at the same
        // time.
        SharedProvider(std::string name, std::atomic<int>& answers) : m_name(std::move(name)), m_answers(answers) {}

        std::string Name() const override { return m_name; }

        std::unique_ptr<HashFunction> FindHashFunction(const SCANName& request, AlgorithmFactory&) const override
        {
            const std::string& name = request.AlgorithmName();
            if (!name.starts_with('H') && name != "SHA-1") return nullptr;
            ++m_answers;
            return std::make_unique<EchoHash>(m_name, name);
        }

    private:
        std::string m_name;
        std::atomic<int>& m_answers;
    };

    constexpr int ThreadCount = 8;
    // "SHA-1" and "SHA-160" reach the same algorithm under two names. "X" is known to no provider,
    // while "H4/CBC" begins with "H" and would be answered if the providers were asked, so the
    // factory itself has to turn it away.
    const std::vector<std::string> names = {"H0", "H1", "H2", "H3", "SHA-1", "SHA-160", "X", "H4/CBC"};
    constexpr int Found = 6; // The names before "X".
    std::atomic<int> answers = 0;
    AlgorithmFactory factory{CSMutexProducer()};
    factory.AddProvider(std::make_unique<SharedProvider>("Other", answers));
    factory.AddProvider(std::make_unique<SharedProvider>("Base", answers));
    GlobalState(); // Names are parsed with its aliases; it is made while only one thread runs.

    // One slot for each thread, all made before the threads start: no two threads write to the
    // same element, and the outer vectors never reallocate, so no lock is needed.
    std::vector<std::vector<const HashFunction*>> seen(ThreadCount);
    std::vector<std::string> failures(ThreadCount);
    // Holds every thread until the last has arrived, so that their first lookups meet an empty
    // cache together.
    std::latch start(ThreadCount);
    {
        // The block ends the life of the jthreads, and their destructors join. Only after that may
        // seen and failures be read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < ThreadCount; ++t) {
            // t is captured by value because the loop goes on changing it while the thread runs.
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                // An exception that left the thread function would end the process through
                // std::terminate, so its text is kept for the main thread to report.
                try {
                    for (int round = 0; round < 50; ++round) {
                        for (const std::string& name : names) {
                            const HashFunction* prototype = factory.PrototypeHashFunction(name);
                            // The first round is the one that races with the filling of the cache,
                            // so its pointers are the ones worth keeping, nulls included.
                            if (round == 0) seen[t].push_back(prototype);
                            if (!prototype) continue;
                            const std::unique_ptr<HashFunction> hash = factory.MakeHashFunction(name);
                            // For "SHA-160" the result is "BaseSHA-160": the provider's name, then
                            // the bytes fed, which are the name as it was asked for.
                            if (AsText(hash->Process(AsBytes(name))) != "Base" + name) failures[t] += name + " ";
                        }
                    }
                } catch (const std::exception& failure) {
                    failures[t] += failure.what();
                }
            });
        }
    }

    // Each thread misses a name at most once, and a prototype that was handed out stays in place.
    EXPECT_GE(answers, 2 * Found);
    // Two providers and six names make at least 12 answers; if all eight threads miss every name,
    // there are 8 * 12 = 96.
    EXPECT_LE(answers, ThreadCount * 2 * Found);
    std::vector<const HashFunction*> final;
    for (const std::string& name : names) final.push_back(factory.PrototypeHashFunction(name));
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(final[i] != nullptr, i < Found) << names[i];
    for (int t = 0; t < ThreadCount; ++t) {
        EXPECT_EQ(failures[t], "") << t;
        EXPECT_EQ(seen[t], final) << t;
    }
}

TEST(BufferedComputation, FeedsCountersBigEndianAndRefusesAShortBuffer)
{
    EchoHash hash("");
    hash.UpdateBigEndian(0x01020304);
    // The four bytes fed need a buffer of four. The refused Final must not consume them, because
    // the next Final still returns 01020304.
    ByteVector tooShort(3);
    EXPECT_THROW(hash.Final(tooShort), InternalError);
    EXPECT_EQ(ToHex(hash.Final()), "01020304");
}

TEST(SCANName, SeparatesNameArgumentsAndModesAndResolvesAliases)
{
    // Aliases are resolved in arguments and modes too, while GivenText keeps the text as it came.
    // Only commas at the outer level separate arguments, so A(B(C(D(E)),F),G) has two:
    // B(C(D(E)),F) and G. A slash inside parentheses starts no mode, and spaces are kept, which is
    // why " SHA-1 " stays as it is.
    const struct {
        const char* text;
        const char* withArguments;
        size_t argumentCount;
        std::vector<std::string> modes;
    } cases[] = {
        {"SHA-160", "SHA-1", 0, {}},
        {"HMAC(SHA-160)", "HMAC(SHA-1)", 1, {}},
        {" SHA-1 ", " SHA-1 ", 0, {}},
        {"ECDSA/EMSA1BSI(SHA-256)", "ECDSA", 0, {"EMSA1BSI(SHA-256)"}},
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

    EXPECT_EQ(SCANName("AES-128").CipherMode(), "");
    // Only the first mode part is returned; the padding after it is reached through ModeParts.
    EXPECT_EQ(SCANName("AES-128/CBC/OneAndZeros").CipherMode(), "CBC");
    EXPECT_EQ(SCANName("HMAC(SHA-1)").Arg(0), "SHA-1");

    const SCANName name("CFB(8)");
    // The second argument is the default, used only when the index is past the last argument. Arg
    // has no default and throws instead.
    EXPECT_EQ(name.ArgAsU32(0, 1), 8U);
    EXPECT_EQ(name.ArgAsU32(1, 1), 1U);
    EXPECT_EQ(name.ArgOr(0, "1"), "8");
    EXPECT_EQ(name.ArgOr(1, "1"), "1");
    EXPECT_THROW_TEXT(name.Arg(1), std::range_error, "Algorithm argument out of range");
}

TEST(SCANName, RefusesMalformedNames)
{
    // An unclosed parenthesis, an unopened one and a missing name each have a reason of their own,
    // and the message quotes the text as given.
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
    // The result is flat, the name first and then its arguments. An argument keeps its own
    // parentheses and commas, so B(C,D) can be parsed again by a further call.
    EXPECT_THAT(ParseAlgorithmName("A(B(C,D),E)"), ElementsAre("A", "B(C,D)", "E"));
    // Text or a second argument list after the closing parenthesis is refused as well, not
    // ignored.
    for (const std::string text : {"A(B", "A(B,", "A)", "A(B)C", "A(B)(C)", "A((B)"}) {
        EXPECT_THROW_TEXT(ParseAlgorithmName(text), InvalidAlgorithmName, "Invalid algorithm name - " + text);
    }
}
