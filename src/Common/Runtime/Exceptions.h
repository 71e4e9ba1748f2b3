#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

// Callers tell failures apart by class, so the class of an exception is part of each operation's contract.
// BigInteger::DivideByZero, Channel::InvalidNumber and X509CRL::X509CRLError are nested in the classes that throw them.

namespace ZARNBase {

struct InternalError : std::runtime_error {
    explicit InternalError(std::string_view text);
};

struct SelftestFailure : InternalError {
    explicit SelftestFailure(std::string_view text);
};

struct InvalidState : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PRNGUnseeded : InvalidState {
    explicit PRNGUnseeded(std::string_view generator);
};

struct SearchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AlgorithmNotFound : SearchError {
    explicit AlgorithmNotFound(std::string_view name);
};

struct StreamError : std::runtime_error {
    explicit StreamError(std::string_view text);
};

struct IllegalPoint : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct IllegalTransformation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct EncodingError : std::invalid_argument {
    explicit EncodingError(std::string_view text);
};

struct DecodingError : std::invalid_argument {
    explicit DecodingError(std::string_view text);
};

struct BERDecodingError : DecodingError {
    explicit BERDecodingError(std::string_view text);
};

struct BERBadTag : BERDecodingError {
    BERBadTag(std::string_view text, uint32_t tag);
    BERBadTag(std::string_view text, uint32_t tag, uint32_t tagClass);
};

struct InvalidOID : DecodingError {
    explicit InvalidOID(std::string_view text);
};

struct PKCS8Exception : DecodingError {
    explicit PKCS8Exception(std::string_view text);
};

struct InvalidAlgorithmName : std::invalid_argument {
    explicit InvalidAlgorithmName(std::string_view name);
};

struct InvalidKeyLength : std::invalid_argument {
    InvalidKeyLength(std::string_view algorithm, size_t length);
};

struct InvalidIVLength : std::invalid_argument {
    InvalidIVLength(std::string_view algorithm, size_t length);
};

struct InvalidBlockSize : std::invalid_argument {
    InvalidBlockSize(std::string_view cipher, std::string_view padding);
};

struct MemoryExhaustion : std::bad_alloc {
    const char* what() const noexcept override { return "bad allocation"; }
};

/// Throws the InternalError of a failed consistency check. `message` and `function` may be null.
[[noreturn]] void AssertionFailure(const char* expression, const char* message, const char* function, const char* file,
                                   int line);

/// AssertionFailure from the compiler's names for the function and the file.
[[noreturn]] void AssertionFailureAt(const char* expression, const char* message, std::string_view signature,
                                     std::string_view path, int line);

} // namespace ZARNBase

/// A consistency check that stays in release builds.
#define ZARN_ASSERT(condition, message)                                                                                \
    ((condition) ? void()                                                                                              \
                 : ::ZARNBase::AssertionFailureAt(#condition, message, __PRETTY_FUNCTION__, __FILE__, __LINE__))
