#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

/// The benchmark's table: one line for each comparison, printed as soon as it is measured.
/// Work hands its result to benchmark::DoNotOptimize, and does its setting up outside the function that is timed.
class Report {
public:
    using Work = std::function<void()>;

    static void Heading(const std::string& group);

    /// Times both in turns, and prints ours / reference beside the largest ratio that meets the target.
    void Compare(const std::string& name, std::optional<double> target, const Work& ours, const Work& reference);

    /// The same line for times that the caller has measured, in seconds.
    void CompareTimes(const std::string& name, std::optional<double> target, double ours, double reference);

    /// A line for a figure without a reference, such as memory; `limit` is the largest that meets the target.
    void Figure(const std::string& name, double value, const std::string& unit, std::optional<double> limit = {});

    int Misses() const { return m_misses; }

private:
    std::string Verdict(double value, std::optional<double> target);

    int m_misses = 0;
};

/// The wall-clock seconds that one call takes: the best of a few timed rounds.
double SecondsFor(const Report::Work& work);

/// The wall-clock seconds of a single call, for work that is slow or can be done only once.
double SecondsForOneCall(const Report::Work& work);

bool RegisterGroup(const char* name, void (*run)(Report&));

/// Defines a group of lines, with `report` in scope. The program runs the groups that its arguments name, or all.
#define BENCHMARK_GROUP(Name)                                                                                          \
    static void Run##Name(Report& report);                                                                             \
    static const bool Name##IsRegistered = RegisterGroup(#Name, Run##Name);                                            \
    static void Run##Name(Report& report)
