// Basic access control, up to a secure channel with its keys and counter.

#include "Host.h"

#include <cstring>

/// \param mrzInformation  The document number, the date of birth and the date of expiry, each with its check digit.
/// \param rndIcc          The chip's answer to GET CHALLENGE (00 84 00 00 08).
/// \param externalAuthenticate  Sends EXTERNAL AUTHENTICATE (00 82 00 00) with 40 bytes and gives the chip's 40.
/// \param channel         On success a new entity that the host releases.
StatusCode OpenBAC(IZARN& zarn, const char* mrzInformation, const uint8_t rndIcc[8],
                   const Exchange& externalAuthenticate, IBACSecureMessaging*& channel)
{
    IBAC* bac = nullptr;
    StatusCode status = Create(zarn, EntityType::BAC, bac);
    if (status != Status::Ok) return status;

    const auto* mrz = reinterpret_cast<const uint8_t*>(mrzInformation);
    status = bac->SetMRZInformation(mrz, static_cast<uint32_t>(std::strlen(mrzInformation)));
    IBACAuthenticator* authenticator = nullptr; // part of `bac`: it is not released on its own
    if (status == Status::Ok) status = bac->GetAuthenticator(&authenticator);
    Bytes command(40), response;
    if (status == Status::Ok) status = authenticator->BuildAuthentication(rndIcc, nullptr, nullptr, command.data());
    if (status == Status::Ok && (!externalAuthenticate(command, response) || response.size() != 40)) {
        status = Status::AuthenticationFailed;
    }
    uint8_t keySeed[16];
    if (status == Status::Ok) status = authenticator->CheckResponse(response.data(), keySeed);
    Wipe(keySeed, sizeof keySeed); // the entity keeps what the channel needs

    HostBlob ksEnc{}, ksMac{};
    uint8_t counter[8];
    if (status == Status::Ok) status = bac->GetSessionKeys(&ksEnc, &ksMac);
    if (status == Status::Ok) status = bac->GetSendSequenceCounter(counter);
    if (status == Status::Ok) status = Create(zarn, EntityType::BACSecureMessaging, channel);
    if (status == Status::Ok) status = channel->SetKeys(&ksEnc, &ksMac);
    if (status == Status::Ok) status = channel->SetSendSequenceCounter(counter);
    if (status != Status::Ok && channel) {
        channel->Release();
        channel = nullptr;
    }
    zarn.FreeBlob(&ksEnc); // wipes the keys: the channel has its copy
    zarn.FreeBlob(&ksMac);
    bac->Release();
    return status;
}
