/*
 * Turns an algorithm name or an OID into a ready-made PBE object. GetPBE parses a name and builds
 * an encrypting object. GetPBEByOID goes through DecodedPBE, which maps the OID to such a name,
 * builds a decrypting object and has it read its parameters from the source. Both rely on PartsOf
 * to split the name and to fetch the cipher and the hash from the global algorithm factory, except
 * that PBES2 parameters name their own cipher.
 */
#include "Cryptography/Cipher/PBELookup.h"

#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/PBEPKCS12.h"
#include "Cryptography/Cipher/PBEPKCS5.h"
#include "Cryptography/Cipher/PBEPKCS52.h"

namespace ZARNBase {
namespace {

constexpr std::string_view PBES1 = "PBE-PKCS5v15";
constexpr std::string_view PBES2 = "PBE-PKCS5v20";
constexpr std::string_view PKCS12 = "PBE-PKCS12";

/// What "scheme(hash,cipher/CBC)" or "PBE-PKCS12(hash,cipher-bits/CBC)" names.
struct Parts {
    std::unique_ptr<BlockCipher> cipher;
    std::unique_ptr<HashFunction> hash;
    uint32_t keyLength = 0; // In bytes; PKCS #12 alone gives one.
};

// Splits the second argument at '/', and for PKCS #12 the cipher again at '-': "TDEA-192/CBC"
// gives TDEA, 192 and CBC. In the other schemes a number such as that of "AES-256" belongs to the
// cipher's name and stays there.
Parts PartsOf(const SCANName& request)
{
    const std::string& hashName = request.Arg(0);
    const std::string& specification = request.Arg(1);
    const std::vector<std::string> cipherAndMode = SplitOn(specification, '/');
    if (cipherAndMode.size() != 2) throw std::invalid_argument("PBE - invalid cipher specification " + specification);

    std::string cipherName = cipherAndMode[0];
    Parts parts;
    if (request.AlgorithmName() == PKCS12) {
        const std::vector<std::string> nameAndBits = SplitOn(cipherName, '-');
        if (nameAndBits.size() != 2) throw std::invalid_argument("PBE - invalid cipher specification " + specification);
        cipherName = nameAndBits[0];
        // The name counts bits and PBEPKCS12 takes bytes: 192 becomes 24.
        parts.keyLength = ToU32Bit(nameAndBits[1]) / 8;
    }
    // Aliases are resolved after the key bits are cut off, so that the lookup sees the bare cipher
    // name.
    cipherName = GlobalState().DereferenceAlias(cipherName);
    if (cipherAndMode[1] != "CBC") throw std::invalid_argument("PBE - invalid cipher mode " + specification);

    AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
    const BlockCipher* cipher = factory.PrototypeBlockCipher(cipherName);
    if (!cipher) throw AlgorithmNotFound(cipherName);
    const HashFunction* hash = factory.PrototypeHashFunction(hashName);
    if (!hash) throw AlgorithmNotFound(hashName);
    // Reached with surplus arguments, as in "scheme(a,b/CBC,c)", since the code above reads just
    // the first two.
    if (request.ArgCount() != 2) throw InvalidAlgorithmName(request.GivenText());

    // The factory hands out shared prototypes; the PBE owns and uses clones.
    parts.cipher = cipher->Clone();
    parts.hash = hash->Clone();
    return parts;
}

} // namespace

// The scheme is compared after PartsOf has run, so a name with both an unknown scheme and a bad
// cipher specification reports the specification.
std::unique_ptr<PBE> GetPBE(std::string_view name)
{
    const SCANName request(name);
    Parts parts = PartsOf(request);
    const std::string& scheme = request.AlgorithmName();
    if (scheme == PBES1)
        return std::make_unique<PBEPKCS5>(std::move(parts.cipher), std::move(parts.hash), CipherDirection::Encrypt);
    if (scheme == PBES2) return std::make_unique<PBEPKCS52>(std::move(parts.cipher), std::move(parts.hash));
    if (scheme == PKCS12) {
        return std::make_unique<PBEPKCS12>(std::move(parts.cipher), parts.keyLength, std::move(parts.hash),
                                           CipherDirection::Encrypt);
    }
    throw AlgorithmNotFound(name);
}

namespace {

std::unique_ptr<PBE> DecodedPBE(const ZARNBase::OID& oid, DataSource& parameters)
{
    const SCANName request(OIDToString(oid));
    const std::string& scheme = request.AlgorithmName();
    // This OID names the scheme alone; cipher, key length and IV are in the parameters, so the
    // constructor decodes them itself and PartsOf has nothing to split.
    if (scheme == PBES2) return std::make_unique<PBEPKCS52>(parameters);

    std::unique_ptr<PBE> pbe;
    if (scheme == PBES1) {
        Parts parts = PartsOf(request);
        pbe = std::make_unique<PBEPKCS5>(std::move(parts.cipher), std::move(parts.hash), CipherDirection::Decrypt);
    } else if (scheme == PKCS12) {
        Parts parts = PartsOf(request);
        pbe = std::make_unique<PBEPKCS12>(std::move(parts.cipher), parts.keyLength, std::move(parts.hash),
                                          CipherDirection::Decrypt);
    } else {
        throw AlgorithmNotFound(oid.AsString());
    }
    // For these two schemes the OID's name has given the cipher and the hash, and the parameters
    // add the salt and the iteration count.
    pbe->DecodeParameters(parameters);
    return pbe;
}

} // namespace

std::unique_ptr<PBE> GetPBEByOID(const ZARNBase::OID& oid, DataSource& parameters)
{
    std::unique_ptr<PBE> pbe = DecodedPBE(oid, parameters);
    // The parameters of each scheme are one SEQUENCE (RFC 8018, A.3 and A.4; RFC 7292, Appendix C).
    if (!parameters.EndOfData()) throw DecodingError("PBE - data after the parameters");
    return pbe;
}

} // namespace ZARNBase
