// SecurityInfos of EF.CardAccess, EF.CardSecurity and data group 14 (BSI TR-03110-3, A.1), with every info read.

#include "Fuzzing.h"

#include <array>

// Decodes the input as a set of security infos and, if that succeeds, takes four kinds in turn: it
// fetches the count of a kind, then reads by index up to it. Decode and GetCount must give one of
// the listed answers, while those of the indexed readers are dropped, since a refusal is
// acceptable there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* infos = MakeEntity<ISIDataGroup>(EntityType::SIDataGroup);
    const HostBlob in = BlobOf(FuzzInput(data, size));
    const StatusCode decoded = infos->Decode(&in);
    Expect(decoded, {Status::Ok, Status::WrongFormat, Status::WrongParameter});
    if (decoded == Status::Ok) {
        std::array<char, 257> protocol{};
        std::array<char, 257> name{};
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
        uint32_t count = 0;
        Expect(infos->GetCount(SecurityInfoKind::ChipAuthenticationPublicKey, &count), {Status::Ok});
        // The bound is inclusive: a count of 2 reads 0, 1 and 2, the last one past the end, and a
        // count of 0 still makes one call.
        for (uint32_t index = 0; index <= count; ++index) {
            // Zeroed anew each round, so a failed read cannot hand Free the pointers of the round
            // before.
            HostBlob key{};
            HostBlob parameters{};
            static_cast<void>(infos->GetChipAuthenticationPublicKey(index, protocol.data(), &key, &parameters, &a));
            Free(key);
            Free(parameters);
        }
        Expect(infos->GetCount(SecurityInfoKind::ChipAuthentication, &count), {Status::Ok});
        for (uint32_t index = 0; index <= count; ++index) {
            static_cast<void>(infos->GetChipAuthenticationInfo(index, protocol.data(), &a, &b));
        }
        Expect(infos->GetCount(SecurityInfoKind::TerminalAuthentication, &count), {Status::Ok});
        for (uint32_t index = 0; index <= count; ++index) {
            static_cast<void>(infos->GetTerminalAuthenticationInfo(index, protocol.data(), &a, &b, &c));
        }
        Expect(infos->GetCount(SecurityInfoKind::PACE, &count), {Status::Ok});
        for (uint32_t index = 0; index <= count; ++index) {
            static_cast<void>(infos->GetPACEInfo(index, protocol.data(), &a, &b, name.data()));
        }
    }
    infos->Release();
    return 0;
}
