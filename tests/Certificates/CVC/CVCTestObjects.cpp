/*
 * Supplies the dates, keys, foreign chains and altered key encodings that the certificate tests
 * share. Chains and keys are made on first use and kept in function statics, so later calls return
 * references to the same objects. WithKeyObject stands apart: it copies an encoding object by
 * object and keeps no state.
 */
#include "CVCTestObjects.h"

#include "Common/ASN1/OID.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/RSAKey.h"

#include <chrono>
#include <map>
#include <stdexcept>

using namespace ZARNBase;

int64_t Day(int year, unsigned month, unsigned day)
{
    using namespace std::chrono;
    return sys_seconds(sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)))
        .time_since_epoch()
        .count();
}

const std::vector<ForeignChain>& ForeignChains()
{
    // The file is read once, on the first call; the references handed out stay valid until the
    // program ends.
    static const std::vector<ForeignChain> chains = [] {
        std::vector<ForeignChain> read;
        for (const Case& chain : ReadCases("cv-chains.txt")) {
            read.push_back({chain.Name(), chain.Bytes("cvca"), chain.Bytes("dv"), chain.Bytes("inspection_system")});
        }
        return read;
    }();
    return chains;
}

const PrivateKey& TestKey(const std::string& kind, int number)
{
    static std::map<std::pair<std::string, int>, std::unique_ptr<PrivateKey>> keys;
    // Makes an empty entry if the pair is new. An unknown kind throws from curves.at below and
    // leaves the entry empty, so a later call tries again.
    std::unique_ptr<PrivateKey>& key = keys[{kind, number}];
    if (!key) {
        const std::map<std::string, std::string> curves = {
            {"brainpoolP256r1", "1.3.36.3.3.2.8.1.1.7"},
            {"brainpoolP384r1", "1.3.36.3.3.2.8.1.1.11"},
            {"secp256r1", "1.2.840.10045.3.1.7"},
        };
        if (kind == "RSA") {
            key = std::make_unique<RSAPrivateKey>(GlobalPseudoRNG, 1536);
        } else {
            key = std::make_unique<ECDSAPrivateKey>(GlobalPseudoRNG, ECParameters(OID(curves.at(kind))));
        }
    }
    return *key;
}

ByteVector WithKeyObject(ByteView contents, uint8_t tag, ByteView replacement)
{
    // The OID first, then primitive objects of one tag octet each, as 7F49 has them.
    ByteVector out;
    bool replaced = false;
    size_t position = 0;
    while (position < contents.size()) {
        const uint8_t objectTag = contents[position];
        size_t length = contents[position + 1];
        size_t header = 2;
        // Lengths below 128 fit in one octet. 81 80 means 128 with a header of 3 octets, and 82 01
        // 00 means 1 * 256 + 0 = 256 with a header of 4.
        if (length == 0x81) {
            length = contents[position + 2];
            header = 3;
        } else if (length == 0x82) {
            length = size_t{contents[position + 2]} << 8 | contents[position + 3];
            header = 4;
        }
        const ByteView object = contents.subspan(position, header + length);
        // An empty replacement inserts nothing but still counts as replaced, so the object is
        // dropped and nothing is added at the end.
        if (objectTag == tag) {
            out.insert(out.end(), replacement.begin(), replacement.end());
            replaced = true;
        } else {
            out.insert(out.end(), object.begin(), object.end());
        }
        position += header + length;
    }
    if (!replaced) out.insert(out.end(), replacement.begin(), replacement.end());
    return out;
}
