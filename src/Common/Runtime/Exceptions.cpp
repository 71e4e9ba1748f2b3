#include "Common/Runtime/Exceptions.h"

#include "Common/Runtime/Text.h"

#include <algorithm>

namespace ZARNBase {

InternalError::InternalError(std::string_view text) : runtime_error(Join({"Internal error. ", text})) {}

SelftestFailure::SelftestFailure(std::string_view text) : InternalError(Join({"Self test failed. ", text})) {}

PRNGUnseeded::PRNGUnseeded(std::string_view generator) : InvalidState(Join({"PRNG not seeded - ", generator})) {}

AlgorithmNotFound::AlgorithmNotFound(std::string_view name) : SearchError(Join({"Could not find any algorithm ", name}))
{
}

StreamError::StreamError(std::string_view text) : runtime_error(Join({"Streem error. ", text})) {}

EncodingError::EncodingError(std::string_view text) : invalid_argument(Join({"Encoding error - ", text})) {}

DecodingError::DecodingError(std::string_view text) : invalid_argument(Join({"Decoding error - ", text})) {}

BERDecodingError::BERDecodingError(std::string_view text) : DecodingError(Join({"BER - ", text})) {}

BERBadTag::BERBadTag(std::string_view text, uint32_t tag) : BERDecodingError(Join({text, " - ", ToString(tag)})) {}

BERBadTag::BERBadTag(std::string_view text, uint32_t tag, uint32_t tagClass)
    : BERDecodingError(Join({text, " - ", ToString(tag), "/", ToString(tagClass)}))
{
}

InvalidOID::InvalidOID(std::string_view text) : DecodingError(Join({"Invalid OID - ", text})) {}

PKCS8Exception::PKCS8Exception(std::string_view text) : DecodingError(Join({"PKCS8 - ", text})) {}

InvalidAlgorithmName::InvalidAlgorithmName(std::string_view name)
    : invalid_argument(Join({"Invalid algorithm name - ", name}))
{
}

InvalidKeyLength::InvalidKeyLength(std::string_view algorithm, size_t length)
    : invalid_argument(Join({algorithm, " can't accept a key of length ", ToString(length)}))
{
}

InvalidIVLength::InvalidIVLength(std::string_view algorithm, size_t length)
    : invalid_argument(Join({"IV length ", ToString(length), " is invalid for ", algorithm}))
{
}

InvalidBlockSize::InvalidBlockSize(std::string_view cipher, std::string_view padding)
    : invalid_argument(Join({"Padding method ", padding, " can't be used with ", cipher}))
{
}

void AssertionFailure(const char* expression, const char* message, const char* function, const char* file, int line)
{
    std::string text = Join({"Assertion ", expression, " failed "});
    if (message) text += Join({"(", message, ") "});
    if (function) text += Join({"in function ", function, " "});
    throw InternalError(Join({text, "(", file, " at line ", std::to_string(line), ")"}));
}

void AssertionFailureAt(const char* expression, const char* message, std::string_view signature, std::string_view path,
                        int line)
{
    // "size_t ZARNBase::Channel::Read(MutableByteSpan)" gives "ZARNBase::Channel::Read": the name begins after the
    // last blank outside template arguments, which may hold blanks of their own ("BasicBuffer<T, Flag>::Resize").
    const std::string_view qualified = signature.substr(0, signature.find('('));
    size_t begin = qualified.size();
    size_t depth = 0;
    for (; begin > 0; --begin) {
        const char character = qualified[begin - 1];
        if (character == '>') ++depth;
        if (character == '<' && depth > 0) --depth;
        if (character == ' ' && depth == 0) break;
    }
    // An unmatched ">" belongs to an operator's name.
    if (depth > 0) begin = qualified.rfind(' ') + 1;
    const std::string function(qualified.substr(begin));

    // The build hands the compiler paths from the source root (-fmacro-prefix-map).
    std::string file(path.substr(0, path.rfind('.')));
    std::ranges::replace(file, '/', '\\');

    AssertionFailure(expression, message, function.c_str(), file.c_str(), line);
}

} // namespace ZARNBase
