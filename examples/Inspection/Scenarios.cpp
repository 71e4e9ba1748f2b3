/*
 * Holds the table of sample documents and takes one of them through the inspection. Inspect issues
 * the document, puts it into a chip and performs the steps in a fixed order on one Inspection
 * object. The first StepFailed records the name of its step, which stops the later ones and is
 * then compared with the name in the table. The step names in the table must therefore match those
 * given to `run` letter for letter.
 */
#include "Scenarios.h"

#include <chrono>
#include <memory>
#include <string>

const std::vector<Scenario>& Scenarios()
{
    // The holder's date of birth misread by one day.
    static constexpr const char* WrongMRZInformation = "L898902C3674081333404159";
    // Built on the first call and kept, so the reference stays valid and later calls return the
    // same table.
    static const std::vector<Scenario> scenarios{
        {"genuine document, PACE", {}, false, MRZInformation, nullptr},
        {"genuine document without PACE, BAC", {.withCardAccess = false}, false, MRZInformation, nullptr},
        {"DG1 altered after signing", {.dg1Altered = true}, false, MRZInformation, "passive authentication"},
        {"cloned chip", {}, true, MRZInformation, "chip authentication"},
        {"signer under an untrusted CSCA", {.trustedSigner = false}, false, MRZInformation, "passive authentication"},
        {"wrong password", {}, false, WrongMRZInformation, "PACE"},
    };
    return scenarios;
}

bool Inspect(IZARN& zarn, const Issuer& issuer, const InspectionSystem& system, const Scenario& scenario,
             std::FILE* out)
{
    SampleChip::SoftwareChip genuine;
    SampleChip::Personalisation personalisation = issuer.Issue(genuine, scenario.document);
    std::unique_ptr<SampleChip::SoftwareChip> clone;
    // Issue has already run against `genuine`; this decides only which chip receives the files.
    if (scenario.cloned) clone = std::make_unique<SampleChip::SoftwareChip>();
    SampleChip::SoftwareChip& chip = clone ? *clone : genuine;
    chip.Personalise(std::move(personalisation));

    if (out) std::fprintf(out, "%s\n", scenario.name);
    Inspection inspection(zarn, system, chip, scenario.mrzInformation);
    std::string refusedAt;
    const auto run = [&](const char* step, std::string (Inspection::*perform)()) {
        // After a refusal the remaining steps neither run nor print a line.
        if (!refusedAt.empty()) return;
        const auto start = std::chrono::steady_clock::now();
        std::string result;
        try {
            result = "ok       " + (inspection.*perform)();
        } catch (const StepFailed& failure) {
            result = std::string("REFUSED  ") + failure.what();
            refusedAt = step;
        }
        const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
        if (out) std::fprintf(out, "  %-24s %7.1f ms  %s\n", step, time.count(), result.c_str());
    };
    run("card access", &Inspection::ReadCardAccess);
    // Asked only after the card access step. If that step was refused, both branches return at
    // once.
    if (inspection.OffersPACE())
        run("PACE", &Inspection::PACE);
    else
        run("BAC", &Inspection::BAC);
    run("secure messaging reads", &Inspection::ReadDataGroups);
    run("passive authentication", &Inspection::PassiveAuthentication);
    run("chip authentication", &Inspection::ChipAuthentication);
    run("terminal authentication", &Inspection::TerminalAuthentication);
    run("DG3", &Inspection::ReadDG3);

    // Null becomes the empty string, which is also what `refusedAt` holds when no step failed. A
    // clone refused at "passive authentication" does not equal "chip authentication" and counts as
    // wrong.
    const std::string expected = scenario.refusedAt ? scenario.refusedAt : "";
    const bool asExpected = refusedAt == expected;
    if (out) {
        const std::string verdict = refusedAt.empty() ? "accepted" : "refused at " + refusedAt;
        const std::string wanted = expected.empty() ? "accepted" : "refused at " + expected;
        // The temporary string behind c_str() lives until the whole call has ended.
        std::fprintf(out, "  verdict: %s, %s\n\n", verdict.c_str(),
                     asExpected ? "as expected" : ("WRONG: it must be " + wanted).c_str());
    }
    return asExpected;
}
