/*
 * Keeps the fixed table from chip-authentication OID to algorithm names and gives it out as a view
 * of static storage.
 */
#include "Provider/Protocols/CAParameterTable.h"

namespace {

// The hash must cover the key: SHA-1's 20 bytes are enough for 16-byte keys, but 24 and 32 bytes
// need SHA-256.
constexpr CAParameterRow Rows[] = {
    {"0.4.0.127.0.7.2.2.3.1.1", "DH(SHA-1)", "TDEA/CBC", "X919-MAC(DES)"},
    {"0.4.0.127.0.7.2.2.3.1.2", "DH(SHA-1)", "AES-128/CBC", "CMAC(AES-128)"},
    {"0.4.0.127.0.7.2.2.3.1.3", "DH(SHA-256)", "AES-192/CBC", "CMAC(AES-192)"},
    {"0.4.0.127.0.7.2.2.3.1.4", "DH(SHA-256)", "AES-256/CBC", "CMAC(AES-256)"},
    {"0.4.0.127.0.7.2.2.3.2.1", "ECDH(SHA-1)", "TDEA/CBC", "X919-MAC(DES)"},
    {"0.4.0.127.0.7.2.2.3.2.2", "ECDH(SHA-1)", "AES-128/CBC", "CMAC(AES-128)"},
    {"0.4.0.127.0.7.2.2.3.2.3", "ECDH(SHA-256)", "AES-192/CBC", "CMAC(AES-192)"},
    {"0.4.0.127.0.7.2.2.3.2.4", "ECDH(SHA-256)", "AES-256/CBC", "CMAC(AES-256)"},
};

} // namespace

std::span<const CAParameterRow> CAParameterTable()
{
    return Rows;
}
