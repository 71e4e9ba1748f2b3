/*
 * Runs IsReadable over ranges within, across and beyond a readable page that has an unreadable one
 * right after it.
 */
#include "Platform/Memory.h"

#include "Platform/GuardedPages.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::IsReadable;

TEST(Memory, TellsWhetherEveryByteOfARangeCanBeRead)
{
    const GuardedPages pages;
    const uint8_t* first = pages.Readable();
    const uint8_t* guard = first + pages.PageSize();
    static const char constant[] = "read-only data";
    const std::vector<uint8_t> heap(3 * pages.PageSize());

    // The range of two bytes starts in one page and ends in the other, so testing its first byte
    // alone would not do. An empty range is readable wherever it lies. With SIZE_MAX the end wraps
    // round to first - 1, below the start, which must not pass for a short range.
    const struct {
        const char* name;
        const void* start;
        size_t size;
        bool readable;
    } cases[] = {
        {"the readable page", first, pages.PageSize(), true},
        {"its last byte", guard - 1, 1, true},
        {"its last byte and the next", guard - 1, 2, false},
        {"the guard page", guard, 1, false},
        {"nothing of the guard page", guard, 0, true},
        {"constant data", constant, sizeof constant, true},
        {"a heap block of several pages", heap.data(), heap.size(), true},
        {"the null pointer", nullptr, 1, false},
        {"a range past the end of the address space", first, SIZE_MAX, false},
    };
    for (const auto& range : cases) {
        EXPECT_EQ(IsReadable(range.start, range.size), range.readable) << range.name;
    }
}
