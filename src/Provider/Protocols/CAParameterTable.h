#pragma once

#include <span>
#include <string_view>

/// One chip-authentication protocol of BSI TR-03110: the key agreement names the hash of the key derivation.
struct CAParameterRow {
    std::string_view oid;
    std::string_view keyAgreement;
    std::string_view cipher;
    std::string_view mac;
};

/// The eight protocols id-CA-DH-* and id-CA-ECDH-*.
std::span<const CAParameterRow> CAParameterTable();
