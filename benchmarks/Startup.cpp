#include "Common/Startup.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/LibraryState.h"
#include "Cryptography/SelfTest/PublicKeySelftests.h"
#include "Report.h"

#include <algorithm>

namespace {

/// The best of a few single calls: loading cannot be repeated inside one timed round.
double BestOfOneCalls(const Report::Work& work)
{
    double best = SecondsForOneCall(work);
    for (int round = 1; round < 5; ++round) best = std::min(best, SecondsForOneCall(work));
    return best;
}

} // namespace

BENCHMARK_GROUP(PublicKey)
{
    using namespace ZARNBase;
    // What loading does: a new state with its tables and the default provider, every power-on self test, and the
    // global generator seeded from the time-stamp counter.
    const double loading = BestOfOneCalls([] {
        InitializeLibrary("ThreadSafe=On");
        benchmark::DoNotOptimize(&GlobalState().GlobalRNG());
    });
    report.Figure("Loading the library: state, tables, self tests and seeding", loading * 1e3, "ms");

    const double selftests = BestOfOneCalls([] { RunPowerOnSelftests(GlobalState().AlgorithmFactory()); });
    report.Figure("Loading the library: the self tests alone", selftests * 1e3, "ms");

    const double full = BestOfOneCalls([] { RunPublicKeySelftests(GlobalState().AlgorithmFactory(), true); });
    report.Figure("Public-key self tests, the full set (not run at loading)", full * 1e3, "ms");

    const double seeding = BestOfOneCalls([] {
        InitializeLibrary("ThreadSafe=On", [](AlgorithmFactory&) {});
        benchmark::DoNotOptimize(&GlobalState().GlobalRNG());
    });
    report.Figure("Loading the library without its self tests, seeding included", seeding * 1e3, "ms");
    InitializeLibrary("ThreadSafe=On");
}
