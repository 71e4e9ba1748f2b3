/*
 * Checks the exception classes through what a caller sees: the composed text and the base class
 * that catches them. The first test throws each class once or more and compares its text; the
 * second makes sure that a handler for an unrelated base lets the exception pass. Both the
 * prefixes and the inheritance are thus fixed, and changing either breaks a line here.
 */
#include "Common/Runtime/Exceptions.h"

#include "Support/Throws.h"

using namespace ZARNBase;

// Each line throws one class and catches it by the base that callers name.
TEST(Exceptions, ComposeTheirTextsAndAreCaughtByTheirBases)
{
    EXPECT_THROW_TEXT(throw InternalError("x"), std::runtime_error, "Internal error. x");
    // Derived classes add their own words after the prefix of their base, so the text shows the
    // chain as well.
    EXPECT_THROW_TEXT(throw SelftestFailure("AES"), InternalError, "Internal error. Self test failed. AES");
    EXPECT_THROW_TEXT(throw InvalidState("x"), std::runtime_error, "x");
    EXPECT_THROW_TEXT(throw PRNGUnseeded("DSTU4145PRNG"), InvalidState, "PRNG not seeded - DSTU4145PRNG");
    EXPECT_THROW_TEXT(throw SearchError("x"), std::runtime_error, "x");
    EXPECT_THROW_TEXT(throw AlgorithmNotFound("SHA-3"), SearchError, "Could not find any algorithm SHA-3");
    EXPECT_THROW_TEXT(throw StreamError("x"), std::runtime_error, "Streem error. x");
    EXPECT_THROW_TEXT(throw IllegalPoint("x"), std::runtime_error, "x");
    EXPECT_THROW_TEXT(throw IllegalTransformation("x"), std::runtime_error, "x");
    // From here the bases are std::invalid_argument for bad input, not std::runtime_error, so
    // handlers for the two do not overlap.
    EXPECT_THROW_TEXT(throw EncodingError("x"), std::invalid_argument, "Encoding error - x");
    EXPECT_THROW_TEXT(throw DecodingError("x"), std::invalid_argument, "Decoding error - x");
    EXPECT_THROW_TEXT(throw BERDecodingError("x"), DecodingError, "Decoding error - BER - x");
    EXPECT_THROW_TEXT(throw BERBadTag("x", 4), BERDecodingError, "Decoding error - BER - x - 4");
    // A second number of 0 is still printed, as "4/0", so it must not be taken to mean that none
    // was given.
    EXPECT_THROW_TEXT(throw BERBadTag("x", 4, 0), DecodingError, "Decoding error - BER - x - 4/0");
    // The largest 32-bit value must print as unsigned; a signed conversion would give -1.
    EXPECT_THROW_TEXT(throw BERBadTag("x", 4294967295, 192), DecodingError,
                      "Decoding error - BER - x - 4294967295/192");
    EXPECT_THROW_TEXT(throw InvalidOID("1.2."), DecodingError, "Decoding error - Invalid OID - 1.2.");
    EXPECT_THROW_TEXT(throw PKCS8Exception("x"), DecodingError, "Decoding error - PKCS8 - x");
    EXPECT_THROW_TEXT(throw InvalidAlgorithmName("A(B"), std::invalid_argument, "Invalid algorithm name - A(B");
    EXPECT_THROW_TEXT(throw InvalidKeyLength("AES-128", 15), std::invalid_argument,
                      "AES-128 can't accept a key of length 15");
    EXPECT_THROW_TEXT(throw InvalidIVLength("AES-128/CBC", 0), std::invalid_argument,
                      "IV length 0 is invalid for AES-128/CBC");
    EXPECT_THROW_TEXT(throw InvalidBlockSize("GOST28147", "PKCS7"), std::invalid_argument,
                      "Padding method PKCS7 can't be used with GOST28147");
    EXPECT_THROW_TEXT(throw MemoryExhaustion(), std::bad_alloc, "bad allocation");
}

TEST(Exceptions, AreNotCaughtByTheBasesOfOtherBranches)
{
    // If the inner handler matched, it would swallow the exception and EXPECT_THROW would report
    // that nothing was thrown. The test passes only when the exception gets past it.
    EXPECT_THROW(
        try { throw AlgorithmNotFound("x"); } catch (const std::invalid_argument&){}, SearchError);
    EXPECT_THROW(
        try { throw DecodingError("x"); } catch (const std::runtime_error&){}, std::invalid_argument);
    EXPECT_THROW(
        try { throw PRNGUnseeded("x"); } catch (const InternalError&){}, InvalidState);
}
