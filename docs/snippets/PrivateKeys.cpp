// The terminal's private key, kept on a removable drive under a password.

#include "Host.h"

/// Loads the key of this name from the first removable drive, generating and storing it there first if it is not
/// there yet (an ECDSA key on brainpoolP256r1).
/// \param key  On success a new entity that holds the key; the host releases it.
StatusCode LoadTerminalKey(IZARN& zarn, const char* password, const char* name, ICPPrivateKey*& key)
{
    char drive[3];
    StatusCode status = zarn.GetRemovableDrive(0, drive); // such as "E:"; EndOfList without a removable drive
    ICPPerformer* performer = nullptr;
    if (status == Status::Ok) status = zarn.CreatePerformer(drive, &performer);
    if (status == Status::Ok) status = performer->Login(password);
    if (status == Status::Ok) status = Create(zarn, EntityType::CPPrivateKey, key);
    if (status == Status::Ok) status = key->SetPerformer(performer); // the key takes a reference of its own
    int32_t stored = 0;
    if (status == Status::Ok) status = key->IsStored(name, &stored);
    if (status == Status::Ok && !stored) status = key->GenerateAndStore(KeyParametersId::Brainpool256, name);
    if (status == Status::Ok) status = key->LoadStored(name); // WrongFormat for a wrong password
    if (key) key->ReleasePerformer();                         // the key is held now; the drive is no longer needed
    if (performer) {
        performer->Logout(); // wipes the password
        performer->Release();
    }
    if (status != Status::Ok && key) {
        key->Release();
        key = nullptr;
    }
    return status;
}
