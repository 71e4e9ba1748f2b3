#include "Documents/X509/TextArguments.h"

#include "Provider/Boundary.h"

std::optional<std::string_view> TextUpTo(const char* text, size_t limit) noexcept
{
    if (!text) return std::string_view();
    size_t length = 0;
    while (length <= limit && text[length] != '\0') ++length;
    if (length > limit) return std::nullopt;
    return std::string_view(text, length);
}

StatusCode CopyTextUpTo(std::string_view text, size_t limit, char* out) noexcept
{
    if (text.size() > limit) return Status::FieldTooLong;
    CopyText(text, out);
    return Status::Ok;
}
