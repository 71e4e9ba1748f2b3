#pragma once

#include "Issuer.h"

#include <cstdio>
#include <vector>

/// A document presented to the inspection system, and what the inspection must conclude.
struct Scenario {
    const char* name;
    Issuer::Document document;
    bool cloned;                ///< The files of a genuine chip in another chip, which has a key of its own.
    const char* mrzInformation; ///< What the inspection system read from the data page.
    const char* refusedAt;      ///< The step that must refuse the document; null if it must be accepted.
};

/// The six: a genuine document with PACE, a genuine one with BAC, an altered DG1, a cloned chip, a signer under an
/// untrusted CSCA and a wrong password.
const std::vector<Scenario>& Scenarios();

/// Issues the scenario's document into a new chip and inspects it, printing a line for each step and the verdict to
/// `out` unless it is null.
/// \return Whether the outcome, and the step of a refusal, are the expected ones.
/// \throws StepFailed if issuing fails.
bool Inspect(IZARN& zarn, const Issuer& issuer, const InspectionSystem& system, const Scenario& scenario,
             std::FILE* out);
