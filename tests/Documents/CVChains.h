#pragma once

#include "Support/Cases.h"
#include "Support/Host.h"

#include <string>
#include <vector>

// The chains of card-verifiable certificates that another tool made, and the entity that reads one.

struct Chain {
    std::string name;
    ByteVector cvca, dv, system;
};

inline std::vector<Chain> Chains()
{
    std::vector<Chain> chains;
    for (const Case& chain : ReadCases("cv-chains.txt")) {
        chains.push_back({chain.Name(), chain.Bytes("cvca"), chain.Bytes("dv"), chain.Bytes("inspection_system")});
    }
    return chains;
}

inline Handle<ICVCertificate> Certificate(ByteView der)
{
    return Decoded<ICVCertificate>(EntityType::CVCertificate, der);
}
