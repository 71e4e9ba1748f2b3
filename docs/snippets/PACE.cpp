// PACE with the MRZ as password and the generic mapping, up to a secure channel.

#include "Host.h"

#include <cstdlib>
#include <cstring>

/// One GENERAL AUTHENTICATE of PACE: sends 7C { tag, data }, or 7C 00 for the first step (tag 0), and gives the value
/// of the one data object in the chip's 7C. False unless the chip answered 9000.
using GeneralAuthenticate = std::function<bool(uint8_t tag, const Bytes& data, Bytes& chipData)>;

/// The suite of secure messaging that a PACE or chip-authentication protocol OID names: its last arc, 1 for TDEA and 2,
/// 3 and 4 for AES-128, AES-192 and AES-256.
uint32_t SuiteOf(const char* oid)
{
    const char* last = std::strrchr(oid, '.');
    return last ? static_cast<uint32_t>(std::strtoul(last + 1, nullptr, 10)) : 0;
}

/// \param oid, domain  Of the chip's PACEInfo (ISIDataGroup::GetPACEInfo), which MSE:Set AT has named to the chip.
/// \param channel      On success a new entity that the host releases.
/// \param idPicc       On success the chip's identifier for terminal authentication; free it with FreeBlob.
StatusCode RunPACE(IZARN& zarn, const char* oid, const char* domain, const char* mrzInformation,
                   const GeneralAuthenticate& chip, IEACSecureMessaging*& channel, HostBlob& idPicc)
{
    IPACEKeysGenerator* generator = nullptr;
    IEACEphemeralKeys* keys = nullptr;
    IPACE* pace = nullptr;
    StatusCode status = Create(zarn, EntityType::PACEKeysGenerator, generator);
    if (status == Status::Ok) status = Create(zarn, EntityType::EACEphemeralKeys, keys);
    if (status == Status::Ok) status = Create(zarn, EntityType::PACE, pace);
    Bytes nonce, chipMapping, chipKey, chipToken;
    HostBlob mapping{}, mapped{}, privateValue{}, publicKey{}, token{}, kEnc{}, kMac{};

    // The chip's nonce, decrypted with the key of the password, is mapped into a new domain by both mapping keys.
    if (status == Status::Ok) status = generator->SetPassword(oid, domain, mrzInformation, PasswordType::MRZ);
    if (status == Status::Ok && !chip(0x00, Bytes(), nonce)) status = Status::AuthenticationFailed;
    if (status == Status::Ok) status = generator->DecryptNonce(In(nonce));
    if (status == Status::Ok) status = generator->GenerateMappingKeys(&mapping);
    if (status == Status::Ok && !chip(0x81, BytesOf(mapping), chipMapping)) status = Status::AuthenticationFailed;
    if (status == Status::Ok) status = generator->MapNonce(In(chipMapping));

    // The terminal's ephemeral key pair on that domain.
    if (status == Status::Ok) status = generator->GetMappedDomain(&mapped);
    if (status == Status::Ok) status = generator->GenerateEphemeralKeys();
    if (status == Status::Ok) status = generator->GetEphemeralKeys(&privateValue, &publicKey);
    if (status == Status::Ok) status = keys->SetParameters(oid);
    if (status == Status::Ok) status = keys->SetDomain(&mapped);
    if (status == Status::Ok) status = keys->SetPrivateKey(&privateValue);
    if (status == Status::Ok && !chip(0x83, BytesOf(publicKey), chipKey)) status = Status::AuthenticationFailed;

    // The shared secret gives the session keys; the tokens show that both sides have them.
    IPACEAuthenticator* authenticator = nullptr; // part of `pace`: it is not released on its own
    if (status == Status::Ok) status = pace->GetAuthenticator(&authenticator);
    if (status == Status::Ok) status = authenticator->Init(keys);
    if (status == Status::Ok) status = authenticator->Agree(In(chipKey), &idPicc);
    if (status == Status::Ok) status = authenticator->ComputeToken(&token);
    if (status == Status::Ok && !chip(0x85, BytesOf(token), chipToken)) status = Status::AuthenticationFailed;
    if (status == Status::Ok) status = authenticator->VerifyToken(In(chipToken));
    if (status == Status::Ok) status = pace->GetSessionKeys(&kEnc, &kMac);

    if (status == Status::Ok) status = Create(zarn, EntityType::EACSecureMessaging, channel);
    if (status == Status::Ok) status = channel->Init(SuiteOf(oid), &kEnc, &kMac);
    if (status == Status::Ok) status = channel->ResetSendSequenceCounter();
    if (status != Status::Ok) {
        if (channel) channel->Release();
        channel = nullptr;
        zarn.FreeBlob(&idPicc);
    }
    for (HostBlob* blob : {&mapping, &mapped, &privateValue, &publicKey, &token, &kEnc, &kMac}) zarn.FreeBlob(blob);
    for (IZARNEntity* entity :
         {static_cast<IZARNEntity*>(generator), static_cast<IZARNEntity*>(keys), static_cast<IZARNEntity*>(pace)}) {
        if (entity) entity->Release();
    }
    return status;
}
