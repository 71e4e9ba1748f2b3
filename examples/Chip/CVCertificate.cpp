/*
 * Reads a certificate by walking its nested data objects in one fixed order. The views in the
 * result point into the caller's bytes, which must outlive it; dates, role and rights are copied.
 */
#include "CVCertificate.h"

#include "Protocols.h"
#include "Tlv.h"

#include <algorithm>

namespace SampleChip {

namespace {

void Require(bool condition)
{
    if (!condition) throw Refusal(StatusWord::WrongData);
}

} // namespace

Date ParseDate(ByteView digits)
{
    // Digits are numbers, not text: the bytes 02 04 00 01 03 01 pass, while ASCII "240131" begins
    // with 32 hex and is refused.
    Require(digits.size() == 6 && std::ranges::all_of(digits, [](uint8_t digit) { return digit <= 9; }));
    Date date;
    std::ranges::copy(digits, date.begin());
    return date;
}

CVCertificate ParseCertificate(ByteView contents)
{
    CVCertificate certificate;
    TlvReader outer(contents);
    const DataObject body = outer.Next();
    Require(body.tag == 0x7F4E);
    certificate.body = body.encoded;
    certificate.signature = outer.Value(0x5F37);
    outer.ExpectEnd();

    TlvReader fields(body.value);
    const ByteView profile = fields.Value(0x5F29);
    Require(profile.size() == 1 && profile[0] == 0x00);
    certificate.authorityReference = fields.Value(0x42);

    TlvReader key(fields.Value(0x7F49));
    certificate.keyProtocol = key.Value(0x06);
    if (key.NextTag() == 0x81) {
        std::array<ByteView, 6> domain;
        // 81 to 85 fill entries 0 to 4. The public point, 86, comes before the cofactor in 87,
        // which takes entry 5.
        for (uint32_t tag = 0x81; tag <= 0x85; ++tag) domain[tag - 0x81] = key.Value(tag);
        certificate.publicPoint = key.Value(0x86);
        domain[5] = key.Value(0x87);
        certificate.domain = domain;
    } else {
        certificate.publicPoint = key.Value(0x86);
    }
    key.ExpectEnd();

    certificate.holderReference = fields.Value(0x5F20);
    TlvReader chat(fields.Value(0x7F4C));
    Require(std::ranges::equal(chat.Value(0x06), Protocol::InspectionSystems));
    const ByteView rights = chat.Value(0x53);
    chat.ExpectEnd();
    Require(rights.size() == 1);
    // The top two bits are the role, the lower six the rights: C3 gives RootAuthority and rights
    // 03.
    certificate.role = static_cast<Role>(rights[0] >> 6);
    certificate.rights = rights[0] & 0x3F;
    certificate.effective = ParseDate(fields.Value(0x5F25));
    certificate.expiration = ParseDate(fields.Value(0x5F24));
    // Arrays compare from the first element, so year, month, day order makes this a comparison of
    // dates.
    Require(certificate.effective <= certificate.expiration);
    fields.OptionalValue(0x65); // Extensions, which the chip does not need.
    fields.ExpectEnd();
    return certificate;
}

} // namespace SampleChip
