/*
 * Replays the nonce mapping of a worked example on a fresh parameters entity and returns the bytes
 * of the mapped domain.
 */
#pragma once

#include "Support/Cases.h"
#include "Support/Host.h"

/// The mapped domain of a PACE worked example, as the host receives it.
inline ByteVector MappedDomainOf(const Case& example)
{
    auto parameters = Create<IEACEphemeralParameters>(EntityType::EACEphemeralParameters);
    Require(parameters->SetParameters(example.Text("protocol").c_str()));
    Require(parameters->SetDomainByName(example.Text("domain").c_str()));
    if (example.Has("chip_mapping_key")) {
        Require(parameters->SetPrivateKey(In(example.Bytes("terminal_mapping_secret"))));
        Require(parameters->MapNonce(In(example.Bytes("nonce")), In(example.Bytes("chip_mapping_key"))));
    } else {
        // Without a chip mapping key, the second argument carries the terminal's mapping secret
        // itself, and no private key is set.
        Require(parameters->MapNonce(In(example.Bytes("nonce")), In(example.Bytes("terminal_mapping_secret"))));
    }
    Blob mapped;
    Require(parameters->GetMappedDomain(mapped.Out()));
    return mapped.Bytes();
}
