/*
 * Times work with the benchmark library but prints a table of its own, one flushed line for each
 * result. Each round registers a single benchmark, runs it and clears the registry, which is
 * shared by the whole process, so rounds must not overlap. The best times go through CompareTimes
 * to Verdict, which counts the missed targets that Misses reports.
 */
#include "Report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace {

constexpr int Rounds = 3;
constexpr double SecondsPerRound = 0.1;

// Stands in for the library's console output: it prints nothing and keeps the time per iteration
// of the last run reported.
class SilentReporter final : public benchmark::BenchmarkReporter {
public:
    // Returning false would stop the benchmarks from running.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The accumulated time covers all iterations: 0.12 s over 4000 of them gives 30 us.
        m_seconds = runs.front().real_accumulated_time / static_cast<double>(runs.front().iterations);
    }

    double Seconds() const { return m_seconds; }

private:
    double m_seconds = 0;
};

double TimeOneRound(const Report::Work& work)
{
    const auto repeat = [&](benchmark::State& state) {
        for ([[maybe_unused]] auto iteration : state) work();
    };
    // Wall-clock time also governs how many iterations are made, so work that waits or runs on
    // other threads is measured in full.
    benchmark::RegisterBenchmark("work", repeat)->MinTime(SecondsPerRound)->UseRealTime();
    SilentReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Otherwise the next round would run this work again too, through a reference that may no
    // longer be valid.
    benchmark::ClearRegisteredBenchmarks();
    return reporter.Seconds();
}

std::string Formatted(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string TimeText(double seconds)
{
    // 0.00025 s prints as 250.00 us and 0.0025 s as 2.50 ms.
    if (seconds < 1e-3) return Formatted("%.2f us", seconds * 1e6);
    return Formatted("%.2f ms", seconds * 1e3);
}

void PrintLine(const std::string& name, const std::string& ours, const std::string& reference, const std::string& ratio,
               const std::string& verdict)
{
    std::printf("%-66s %12s %12s %7s  %s\n", name.c_str(), ours.c_str(), reference.c_str(), ratio.c_str(),
                verdict.c_str());
    // Shows the line before the next measurement starts, even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
}

} // namespace

void Report::Heading(const std::string& group)
{
    PrintLine("", "", "", "", "");
    PrintLine(group, "ours", "reference", "ratio", "target");
}

void Report::Compare(const std::string& name, std::optional<double> target, const Work& ours, const Work& reference)
{
    // Starts at the largest value, so the first round always replaces it.
    double ourSeconds = std::numeric_limits<double>::max();
    double referenceSeconds = ourSeconds;
    // Taking turns spreads a slow spell of the machine over both sides, and the minimum drops
    // rounds that something else disturbed.
    for (int round = 0; round < Rounds; ++round) {
        ourSeconds = std::min(ourSeconds, TimeOneRound(ours));
        referenceSeconds = std::min(referenceSeconds, TimeOneRound(reference));
    }
    CompareTimes(name, target, ourSeconds, referenceSeconds);
}

void Report::CompareTimes(const std::string& name, std::optional<double> target, double ours, double reference)
{
    // Below 1 we are faster: 3 ms against 2 ms gives 1.50, which meets a target of 2.
    const double ratio = ours / reference;
    PrintLine(name, TimeText(ours), TimeText(reference), Formatted("%.2f", ratio), Verdict(ratio, target));
}

void Report::Figure(const std::string& name, double value, const std::string& unit, std::optional<double> limit)
{
    PrintLine(name, Formatted("%.2f ", value) + unit, "", "", Verdict(value, limit));
}

// Without a target the text stays empty and nothing is counted. A value equal to the target still
// meets it.
std::string Report::Verdict(double value, std::optional<double> target)
{
    if (!target) return "";
    if (value <= *target) return Formatted("<= %.3g", *target);
    ++m_misses;
    return Formatted("<= %.3g MISSED", *target);
}

double SecondsFor(const Report::Work& work)
{
    double seconds = TimeOneRound(work);
    for (int round = 1; round < Rounds; ++round) seconds = std::min(seconds, TimeOneRound(work));
    return seconds;
}

double SecondsForOneCall(const Report::Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
