// Chip authentication in version 1: a new secure channel under a key that only the genuine chip holds.

#include "Host.h"

uint32_t SuiteOf(const char* oid);

/// Sends MSE:Set AT (00 22 41 A4) with 80 and the protocol's OID, then GENERAL AUTHENTICATE (00 86 00 00) with
/// 7C { 80 key } and Le, both under the channel of the moment. False unless the chip answered 9000 to both.
using ChipAuthenticate = std::function<bool(const char* protocol, const Bytes& terminalKey)>;

/// \param dg14           Data group 14 as read under secure messaging, after passive authentication has vouched for it.
/// \param channel        On success a new entity that the host releases, in the place of the old one.
/// \param compressedKey  On success Comp(PK_PCD), which terminal authentication signs; free it with FreeBlob.
StatusCode RunChipAuthentication(IZARN& zarn, const Bytes& dg14, const ChipAuthenticate& chip,
                                 IEACSecureMessaging*& channel, HostBlob& compressedKey)
{
    ISIDataGroup* infos = nullptr;
    IEACEphemeralKeys* keys = nullptr;
    IChipAuthentication* chipAuthentication = nullptr;
    IEACSecureMessaging* next = nullptr;
    StatusCode status = Create(zarn, EntityType::SIDataGroup, infos);
    if (status == Status::Ok) status = Create(zarn, EntityType::EACEphemeralKeys, keys);
    if (status == Status::Ok) status = Create(zarn, EntityType::ChipAuthentication, chipAuthentication);

    // The protocol and the chip's static key, of the first info of each kind.
    char protocol[257], keyAlgorithm[257];
    int32_t version = 0, keyID = 0, publicKeyID = 0;
    HostBlob chipKey{}, domain{}, terminalKey{}, kEnc{}, kMac{};
    if (status == Status::Ok) status = infos->Decode(In(dg14));
    if (status == Status::Ok) status = infos->GetChipAuthenticationInfo(0, protocol, &version, &keyID);
    if (status == Status::Ok && version != 1) status = Status::NotSupported;
    if (status == Status::Ok) {
        status = infos->GetChipAuthenticationPublicKey(0, keyAlgorithm, &chipKey, &domain, &publicKeyID);
    }

    // The terminal's ephemeral key pair on the chip's domain.
    if (status == Status::Ok) status = keys->SetParameters(protocol);
    if (status == Status::Ok) status = keys->SetDomain(&domain);
    if (status == Status::Ok) status = keys->GenerateKeyPair();
    if (status == Status::Ok) status = keys->GetPublicKey(&terminalKey);
    if (status == Status::Ok) status = keys->GetCompressedPublicKey(&compressedKey);
    if (status == Status::Ok && !chip(protocol, BytesOf(terminalKey))) status = Status::AuthenticationFailed;

    ICAAuthenticator* authenticator = nullptr; // part of `chipAuthentication`
    if (status == Status::Ok) status = chipAuthentication->SetVersion(1);
    if (status == Status::Ok) status = chipAuthentication->GetAuthenticator(&authenticator);
    if (status == Status::Ok) status = authenticator->Init(keys);
    if (status == Status::Ok) status = authenticator->Agree(&chipKey);
    if (status == Status::Ok) status = chipAuthentication->GetSessionKeys(&kEnc, &kMac);

    // Both sides start again with the new keys and a counter of zero. Only a chip that holds the private key can
    // answer the next command, so the next protected exchange is the proof.
    if (status == Status::Ok) status = Create(zarn, EntityType::EACSecureMessaging, next);
    if (status == Status::Ok) status = next->Init(SuiteOf(protocol), &kEnc, &kMac);
    if (status == Status::Ok) status = next->ResetSendSequenceCounter();
    if (status == Status::Ok) {
        channel->Release();
        channel = next;
    } else {
        if (next) next->Release();
        zarn.FreeBlob(&compressedKey);
    }
    for (HostBlob* blob : {&chipKey, &domain, &terminalKey, &kEnc, &kMac}) zarn.FreeBlob(blob);
    for (IZARNEntity* entity : {static_cast<IZARNEntity*>(infos), static_cast<IZARNEntity*>(keys),
                                static_cast<IZARNEntity*>(chipAuthentication)}) {
        if (entity) entity->Release();
    }
    return status;
}
