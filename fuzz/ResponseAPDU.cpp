// Protected responses from a chip (ICAO Doc 9303-11, 9.8) under AES-128 secure messaging. The first byte chooses:
// with its low bit clear the rest is the body as it came; with it set the rest is a cryptogram that is wrapped in
// DO 87 or DO 85 with DO 99 and given the right MAC, so that what follows the MAC check is reached too.

#include "Fuzzing.h"

#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::array<uint8_t, 16> KEnc = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                          0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
constexpr std::array<uint8_t, 16> KMac = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE,
                                          0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
// What a host passes: a zero-filled buffer that the lengths in the body cannot run out of.
constexpr size_t BodyBufferSize = 65600;

void AppendObject(std::vector<uint8_t>& out, uint8_t tag, FuzzInput value)
{
    out.push_back(tag);
    const size_t length = value.size();
    if (length < 0x80) {
        out.push_back(static_cast<uint8_t>(length));
    } else if (length < 0x100) {
        out.insert(out.end(), {0x81, static_cast<uint8_t>(length)});
    } else {
        out.insert(out.end(), {0x82, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    }
    out.insert(out.end(), value.begin(), value.end());
}

// CMAC through OpenSSL over the counter and the padded objects, cut to 8 bytes: an independent peer.
std::array<uint8_t, 8> ChipMAC(FuzzInput objects)
{
    std::vector<uint8_t> message(16, 0);
    message[15] = 1; // The counter after the one increment that unprotecting makes.
    message.insert(message.end(), objects.begin(), objects.end());
    message.push_back(0x80);
    while (message.size() % 16 != 0) message.push_back(0);

    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "CMAC", nullptr);
    EVP_MAC_CTX* context = EVP_MAC_CTX_new(mac);
    char cipher[] = "AES-128-CBC";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string("cipher", cipher, 0), OSSL_PARAM_END};
    std::array<uint8_t, 16> full{};
    size_t length = 0;
    if (!mac || !context || !EVP_MAC_init(context, KMac.data(), KMac.size(), parameters) ||
        !EVP_MAC_update(context, message.data(), message.size()) ||
        !EVP_MAC_final(context, full.data(), &length, full.size()))
        __builtin_trap();
    EVP_MAC_CTX_free(context);
    EVP_MAC_free(mac);
    std::array<uint8_t, 8> result{};
    std::copy_n(full.begin(), result.size(), result.begin());
    return result;
}

std::vector<uint8_t> WrappedBody(uint8_t choice, FuzzInput cryptogram)
{
    std::vector<uint8_t> objects;
    if (choice & 2) {
        AppendObject(objects, 0x85, cryptogram);
    } else {
        std::vector<uint8_t> value{0x01};
        value.insert(value.end(), cryptogram.begin(), cryptogram.end());
        AppendObject(objects, 0x87, value);
    }
    const std::array<uint8_t, 2> statusWord{0x90, 0x00};
    AppendObject(objects, 0x99, statusWord);
    const std::array<uint8_t, 8> mac = ChipMAC(objects);
    AppendObject(objects, 0x8E, mac);
    return objects;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 60000) return 0;
    const FuzzInput rest(data + 1, size - 1);
    const std::vector<uint8_t> built =
        (data[0] & 1) ? WrappedBody(data[0], rest) : std::vector<uint8_t>(rest.begin(), rest.end());
    std::vector<uint8_t> body(BodyBufferSize, 0);
    std::copy(built.begin(), built.end(), body.begin());

    auto* channel = MakeEntity<IEACSecureMessaging>(EntityType::EACSecureMessaging);
    const HostBlob kEnc = BlobOf(KEnc);
    const HostBlob kMac = BlobOf(KMac);
    const std::array<uint8_t, 16> zero{};
    const HostBlob counter = BlobOf(zero);
    Expect(channel->Init(2, &kEnc, &kMac), {Status::Ok});
    Expect(channel->SetSendSequenceCounter(&counter), {Status::Ok});

    const APDUResponse response{body.data(), 0x9000};
    HostBlob plain{};
    uint32_t statusWord = 0;
    const StatusCode status = channel->UnprotectResponse(&response, &plain, &statusWord);
    Expect(status, {Status::Ok, Status::WrongFormat, Status::TransformationFailed});
    if (status == Status::Ok && plain.data) Provider().FreeBlob(&plain);
    channel->Release();
    return 0;
}
