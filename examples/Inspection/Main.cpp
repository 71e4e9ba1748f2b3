// Inspects the sample documents through the library: ./Inspection [library file]. It answers 0 when every document
// meets its expected outcome at its expected step, 1 when one does not, and 2 when the inspection cannot be set up.

#include "Library.h"
#include "Scenarios.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    try {
        const Library library(argc > 1 ? argv[1] : ZARN_LIBRARY_FILE);
        IZARN& zarn = library.Interface();
        // The inspection system's removable drive, which holds its key.
        std::array<char, 3> drive{};
        if (zarn.GetRemovableDrive(0, drive.data()) != Status::Ok) throw StepFailed("there is no removable drive");

        const auto start = std::chrono::steady_clock::now();
        const Issuer issuer(zarn, drive.data());
        const InspectionSystem system = SetUpInspectionSystem(
            zarn, issuer.CountrySigningCA(), issuer.DocumentVerifier(), issuer.TerminalCertificate(), drive.data());
        const std::chrono::duration<double, std::milli> setUp = std::chrono::steady_clock::now() - start;
        std::printf("CSCA, document signers, CVCA, DV and inspection system issued; its key on %s (%.0f ms)\n\n",
                    drive.data(), setUp.count());

        int wrong = 0;
        for (const Scenario& scenario : Scenarios())
            if (!Inspect(zarn, issuer, system, scenario, stdout)) ++wrong;
        std::printf("%zu documents, %d with an outcome other than the expected one\n", Scenarios().size(), wrong);
        // The sample leaves the drive as it found it.
        Check(system.key->DeleteStored(TerminalKeyName), "ICPPrivateKey::DeleteStored");
        return wrong ? 1 : 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Inspection: %s\n", failure.what());
        return 2;
    }
}
