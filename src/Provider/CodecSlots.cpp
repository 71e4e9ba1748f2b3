// The provider object's slots that convert texts, numbers and single DER items.

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Codecs/Base64.h"
#include "Common/Codecs/Charset.h"
#include "Common/Codecs/Hex.h"
#include "Common/Pipes/Channel.h"
#include "Provider/Boundary.h"
#include "Provider/ZARNImplementation.h"

#include <charconv>
#include <optional>

using namespace ZARNBase;

namespace {

constexpr int Base36 = 36;
constexpr size_t MaxBase36Input = 8;
constexpr size_t MaxBase36Output = 7;

template <class Predicate>
bool ConsistsOf(const char* text, Predicate isAllowed)
{
    return text && *text != '\0' && std::ranges::all_of(std::string_view(text), isAllowed);
}

bool IsLowerCase(char character)
{
    return character >= 'a' && character <= 'z';
}

bool IsLetterOrDigit(char character)
{
    return IsDigit(character) || IsLowerCase(character) || (character >= 'A' && character <= 'Z');
}

/// `out` holds a copy of the text if the translation fails or is empty.
template <class Translate>
bool TranslateOID(const char* text, char* out, Translate translate)
{
    if (!text || !out) return false;
    return Guarded(false, [&] {
        const std::string given = IsTextOfLength(text, MaxOIDTextLength) ? text : "";
        CopyText(given, out);
        if (given.empty()) return false;
        return HandOutText(translate(given), MaxOIDTextLength, out) != Status::FieldTooLong;
    });
}

template <class Write>
bool EncodeItem(HostBlob* der, Write write)
{
    return der && Guarded(false, [&] {
               DEREncoder encoder;
               write(encoder);
               return SecureBufferToHostBlob(encoder.TakeContents(), *der);
           });
}

/// The whole length that the identifier and length octets of the first item announce, whether or not its content is
/// all there; nothing unless the item is universal and primitive with the tag `type`, below 31. Reads at most the
/// first 16 bytes.
std::optional<uint64_t> AnnouncedLength(ByteSpan bytes, uint32_t type)
{
    constexpr uint8_t LongForm = 0x80;
    constexpr size_t MaxHeader = 16;
    const ByteSpan header = bytes.first(std::min(bytes.size(), MaxHeader));
    // The constructed form of a string holds other items, not the string's bytes (X.690, 8.1.2.5).
    if (header.size() < 2 || header[0] != type) return std::nullopt;

    if ((header[1] & LongForm) == 0) return 2 + uint64_t{header[1]};
    const size_t count = header[1] & ~LongForm;
    // A primitive item has a definite length (X.690, 8.1.3.2).
    if (count == 0 || count > sizeof(uint64_t) - 1 || 2 + count > header.size()) return std::nullopt;
    uint64_t length = 0;
    for (const uint8_t byte : header.subspan(2, count)) length = length << 8 | byte;
    return 2 + count + length;
}

template <class Read>
bool DecodeItem(const HostBlob* der, uint32_t type, uint32_t* encodedLength, Read read)
{
    return HasBytes(der) && encodedLength && Guarded(false, [&] {
               const std::optional<uint64_t> length = AnnouncedLength(BytesOf(der), type);
               if (!length) return false;
               *encodedLength = static_cast<uint32_t>(std::min<uint64_t>(*length, UINT32_MAX));
               if (*length > der->length) return false;
               BERDecoder decoder(BytesOf(der).first(static_cast<size_t>(*length)));
               return read(decoder);
           });
}

bool StoreNewText(std::string_view text, char*& out)
{
    char* copy = NewHostText(text);
    if (copy) out = copy;
    return copy != nullptr;
}

} // namespace

char* ZARNImplementation::BytesToHex(const HostBlob* data)
{
    if (!HasBytes(data) || data->length > INT32_MAX) return nullptr;
    auto* text = static_cast<char*>(AllocateForHost(2 * size_t{data->length} + 1));
    if (!BytesToHexBuffer(data, text)) FreeForHost(std::exchange(text, nullptr));
    return text;
}

char* ZARNImplementation::BytesToHexBuffer(const HostBlob* data, char* out)
{
    // Two digits for each byte and the terminator must fit a 32-bit size.
    if (!HasBytes(data) || data->length > INT32_MAX || !out) return nullptr;
    return Guarded(nullptr, [&] {
        const size_t length = 2 * size_t{data->length};
        HexEncode({reinterpret_cast<uint8_t*>(out), length}, BytesOf(data));
        out[length] = '\0';
        return out;
    });
}

HostBool ZARNImplementation::HexToBytes(const char* text, HostBlob* out)
{
    // A text without digits gives no blob.
    return text && out && Guarded(false, [&] {
               const SecureBuffer bytes = HexDecodeString(text);
               return !bytes.empty() && SecureBufferToHostBlob(bytes, *out);
           });
}

char* ZARNImplementation::BytesToBase64(const HostBlob* data)
{
    if (!HasBytes(data)) return nullptr;
    return Guarded(nullptr, [&] { return NewHostText(Base64Encode(BytesOf(data))); });
}

HostBool ZARNImplementation::Base64ToBytes(const char* text, HostBlob* out)
{
    if (!text || !out) return false;
    return Guarded(false, [&] {
        Channel channel(std::make_unique<Base64Decoder>());
        channel.ProcessMessage(AsBytes(text));
        const SecureBuffer bytes = channel.ReadAll();
        return !bytes.empty() && SecureBufferToHostBlob(bytes, *out);
    });
}

HostBool ZARNImplementation::IsPrintable(const char* text)
{
    return ConsistsOf(text, [](char character) { return character >= ' ' && character <= '~'; });
}

HostBool ZARNImplementation::IsAlphanumeric(const char* text)
{
    return ConsistsOf(text, IsLetterOrDigit);
}

HostBool ZARNImplementation::Base36ToNumber(const char* text, int32_t* value)
{
    if (!IsTextOfLength(text, MaxBase36Input) || !IsAlphanumeric(text) || !value) return false;
    const std::string_view digits = text;
    int64_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number, Base36);
    *value = static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
    return true;
}

char* ZARNImplementation::NumberToBase36(int32_t value, char* buffer)
{
    if (!buffer) buffer = static_cast<char*>(AllocateForHost(MaxBase36Output + 1));
    if (!buffer) return nullptr;

    char* end = std::to_chars(buffer, buffer + MaxBase36Output, static_cast<uint32_t>(value), Base36).ptr;
    *end = '\0';
    for (char& digit : std::span(buffer, end)) {
        if (IsLowerCase(digit)) digit = static_cast<char>(digit - 'a' + 'A');
    }
    return buffer;
}

HostBool ZARNImplementation::CRC32(const HostBlob* data, uint32_t* crc)
{
    if (!HasBytes(data) || !crc) return false;
    return Guarded(false, [&] {
        *crc = LoadBigEndian<uint32_t>(GetHashFunction("CRC32")->Process(BytesOf(data)).data());
        return true;
    });
}

HostBool ZARNImplementation::OIDToString(const char* dottedOID, char* name)
{
    return TranslateOID(dottedOID, name, [](std::string_view text) { return ZARNBase::OIDToString(OID(text)); });
}

HostBool ZARNImplementation::StringToOID(const char* name, char* dottedOID)
{
    return TranslateOID(name, dottedOID, [](std::string_view text) { return ZARNBase::StringToOID(text).AsString(); });
}

HostBool ZARNImplementation::EncodeInteger(int32_t value, HostBlob* der)
{
    return EncodeItem(der, [&](DEREncoder& encoder) { encoder.EncodeUInt32(static_cast<uint32_t>(value)); });
}

HostBool ZARNImplementation::DecodeInteger(const HostBlob* der, int32_t* value, uint32_t* encodedLength)
{
    return value && DecodeItem(der, ASN1Tag::Integer, encodedLength, [&](BERDecoder& decoder) {
               uint32_t magnitude = 0;
               decoder.DecodeUInt32(magnitude);
               *value = static_cast<int32_t>(magnitude);
               return true;
           });
}

HostBool ZARNImplementation::EncodeString(const char* text, HostBlob* der)
{
    return text && EncodeItem(der, [&](DEREncoder& encoder) {
               encoder.AddObject(ASN1Tag::PrintableString, ASN1Class::Universal, AsBytes(text));
           });
}

HostBool ZARNImplementation::DecodeString(const HostBlob* der, char** text, uint32_t* encodedLength)
{
    return text && DecodeItem(der, ASN1Tag::PrintableString, encodedLength, [&](BERDecoder& decoder) {
               return StoreNewText(AsText(decoder.NextObject().value), *text);
           });
}

HostBool ZARNImplementation::EncodeOID(const char* dottedOID, HostBlob* der)
{
    return dottedOID && EncodeItem(der, [&](DEREncoder& encoder) { encoder.Encode(OID(dottedOID)); });
}

HostBool ZARNImplementation::DecodeOID(const HostBlob* der, char** dottedOID, uint32_t* encodedLength)
{
    return dottedOID && DecodeItem(der, ASN1Tag::ObjectIdentifier, encodedLength, [&](BERDecoder& decoder) {
               OID oid;
               decoder.Decode(oid);
               return StoreNewText(oid.AsString(), *dottedOID);
           });
}
