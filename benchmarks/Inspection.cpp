/*
 * Runs 1000 inspections through the loaded library and reports the mean time, the number of
 * unexpected outcomes and the growth in resident memory. The issuer and the inspection system are
 * set up once and shared by all inspections, so what is timed is the repeated work.
 */
#include "Library.h"
#include "Report.h"
#include "Scenarios.h"
#include "Support/TemporaryFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <unistd.h>

#include <cstdlib>
#endif

namespace {

constexpr int Inspections = 1000;
// Memory is first read after this many inspections, so that what is allocated once at the start
// doesn't count as growth.
constexpr int Settled = 100;

/// The process's resident memory, in MiB.
double ResidentMiB()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    const double bytes = static_cast<double>(counters.WorkingSetSize);
#else
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    // The first two fields of statm are the total and the resident size, in pages: 2560 resident
    // pages of 4096 bytes are 10 MiB.
    statm >> pages >> resident;
    const double bytes = resident * static_cast<double>(sysconf(_SC_PAGESIZE));
#endif
    return bytes / (1 << 20);
}

} // namespace

// The sample inspection's host, whole: it loads the built library as a host does and inspects the six sample
// documents in turn, issuing each into a new chip.
BENCHMARK_GROUP(Inspection)
{
    Report::Heading("The sample inspection, through the loaded library");
#ifdef _WIN32
    // The Wine prefix of scripts/wine has this removable drive.
#else
    const TemporaryFolder drives;
    std::filesystem::create_directory(drives.PathOf("E"));
    // Set before the library is loaded; the folder it names lives until the end of the group.
    setenv("ZARN_DRIVES", drives.Path().c_str(), 1);
#endif
    const char* const drive = "E:";
    // Declared before issuer and system, so it is destroyed after them and their code stays loaded
    // while they are cleaned up.
    const Library library(ZARN_LIBRARY_FILE);
    IZARN& zarn = library.Interface();
    const Issuer issuer(zarn, drive);
    const InspectionSystem system = SetUpInspectionSystem(zarn, issuer.CountrySigningCA(), issuer.DocumentVerifier(),
                                                          issuer.TerminalCertificate(), drive);

    const std::vector<Scenario>& scenarios = Scenarios();
    int wrong = 0;
    double settled = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int inspection = 1; inspection <= Inspections; ++inspection) {
        // The remainder cycles through the scenarios, starting with index 1. With six, 1000
        // inspections use indexes 1 to 4 167 times and 0 and 5 166 times.
        if (!Inspect(zarn, issuer, system, scenarios[inspection % scenarios.size()], nullptr)) ++wrong;
        if (inspection == Settled) settled = ResidentMiB();
    }
    // Taken before the last memory reading and the deletion of the key, so neither counts towards
    // the mean.
    const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
    const double grown = ResidentMiB() - settled;
    Check(system.key->DeleteStored(TerminalKeyName), "ICPPrivateKey::DeleteStored");

    report.Figure("Inspection: a document issued into a new chip and inspected, mean", time.count() / Inspections,
                  "ms");
    report.Figure("Inspection: outcomes other than the expected, of " + std::to_string(Inspections), wrong, "", 0);
    report.Figure("Inspection: resident memory, its growth from inspection " + std::to_string(Settled) + " to " +
                      std::to_string(Inspections),
                  grown, "MiB", 1);
}
