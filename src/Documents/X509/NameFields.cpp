/*
 * Checks up to three new name texts and stores them together or not at all.
 */
#include "Documents/X509/NameFields.h"

#include "Documents/X509/TextArguments.h"
#include "Provider/Boundary.h"

#include <array>

using namespace ZARNBase;

StatusCode StoreNameTexts(X509CertificateParameters& names, std::initializer_list<NewNameText> texts,
                          StatusCode refused, StatusCode failed) noexcept
{
    constexpr size_t MaxTexts = 3;
    // The arrays hold three entries, so a longer list must stop here, before the loop writes past
    // their end.
    if (texts.size() > MaxTexts) return failed;
    std::array<std::string_view, MaxTexts> values;
    auto value = values.begin();
    for (const NewNameText& text : texts) {
        const std::optional<std::string_view> checked = TextUpTo(text.text, text.limit);
        if (!checked || checked->size() < text.minimum) return refused;
        *value++ = *checked;
    }
    return Guarded(failed, [&] {
        // All copies are made before the first field changes. Running out of memory therefore
        // leaves the names as they were, and the moves that follow do not throw.
        std::array<std::string, MaxTexts> copies;
        std::ranges::copy(values, copies.begin());
        auto copy = copies.begin();
        for (const NewNameText& text : texts) names.*text.field = std::move(*copy++);
        return Status::Ok;
    });
}
