/*
 * Keeps the registry of benchmark groups and runs those named on the command line, or all of them
 * when none is named.
 */
#include "Report.h"

#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

namespace {

auto& Groups()
{
    // Created on first use, so registering works even from another file's static initialiser.
    static std::multimap<std::string, void (*)(Report&)> groups;
    return groups;
}

} // namespace

bool RegisterGroup(const char* name, void (*run)(Report&))
{
    Groups().emplace(name, run);
    return true;
}

int main(int argc, char** argv)
{
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.size() == 1 && names.front() == "--list") {
        // upper_bound jumps past further entries of the same name, so a name shared by several
        // files is listed once.
        for (auto group = Groups().begin(); group != Groups().end(); group = Groups().upper_bound(group->first)) {
            std::printf("%s\n", group->first.c_str());
        }
        return 0;
    }
    if (names.empty()) {
        for (const auto& [name, run] : Groups()) {
            // The map is sorted, so equal names are adjacent and comparing with the last one is
            // enough.
            if (names.empty() || names.back() != name) names.push_back(name);
        }
    }

    Report report;
    for (const std::string& name : names) {
        const auto [first, last] = Groups().equal_range(name);
        if (first == last) {
            std::fprintf(stderr, "There is no group %s.\n", name.c_str());
            return 2;
        }
        Report::Heading(name);
        for (auto group = first; group != last; ++group) group->second(report);
    }
    std::printf("\nTargets missed: %d\n", report.Misses());
    return 0;
}
