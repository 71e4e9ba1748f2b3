#pragma once

#include <cstdint>

// The ids of the code tables. IZARN enumerates the tables and gives their texts.

/// The kinds of key that can be generated.
namespace KeyParametersId {
inline constexpr int32_t RSA1024 = 0x11;
inline constexpr int32_t RSA1536 = 0x12;
inline constexpr int32_t RSA2048 = 0x13;
inline constexpr int32_t RSA3072 = 0x14;
inline constexpr int32_t RSA4096 = 0x15;
inline constexpr int32_t Brainpool192 = 0x21;
inline constexpr int32_t Brainpool224 = 0x22;
inline constexpr int32_t Brainpool256 = 0x23;
inline constexpr int32_t Brainpool384 = 0x24;
inline constexpr int32_t Brainpool512 = 0x25;
inline constexpr int32_t Brainpool521 = 0x26; ///< In the table, but there is no such curve: generating fails.
inline constexpr int32_t MODP1024 = 0x31;
inline constexpr int32_t MODP1536 = 0x32;
inline constexpr int32_t MODP2048 = 0x33;
inline constexpr int32_t MODP3072 = 0x34;
inline constexpr int32_t MODP4096 = 0x35;
} // namespace KeyParametersId

namespace HashAlgorithmId {
inline constexpr int32_t SHA1 = 1;
inline constexpr int32_t SHA224 = 2;
inline constexpr int32_t SHA256 = 3;
inline constexpr int32_t SHA384 = 4;
inline constexpr int32_t SHA512 = 5;
} // namespace HashAlgorithmId

/// The key usage of RFC 5280 as a 16-bit number, first bit highest. No bit set means no constraint.
namespace KeyUsageBit {
inline constexpr uint32_t DigitalSignature = 0x8000;
inline constexpr uint32_t NonRepudiation = 0x4000;
inline constexpr uint32_t KeyEncipherment = 0x2000;
inline constexpr uint32_t DataEncipherment = 0x1000;
inline constexpr uint32_t KeyAgreement = 0x0800;
inline constexpr uint32_t CertificateSigning = 0x0400;
inline constexpr uint32_t CRLSigning = 0x0200;
inline constexpr uint32_t EncipherOnly = 0x0100;
inline constexpr uint32_t DecipherOnly = 0x0080;
} // namespace KeyUsageBit

/// The reason codes of RFC 5280.
namespace RevocationReasonId {
inline constexpr int32_t Unspecified = 0;
inline constexpr int32_t KeyCompromise = 1;
inline constexpr int32_t CACompromise = 2;
inline constexpr int32_t AffiliationChanged = 3;
inline constexpr int32_t Superseded = 4;
inline constexpr int32_t CessationOfOperation = 5;
inline constexpr int32_t CertificateHold = 6;
inline constexpr int32_t RemoveFromCRL = 8;
} // namespace RevocationReasonId

namespace CertificateTypeId {
inline constexpr int32_t Issuer = 1; ///< A certificate authority.
inline constexpr int32_t EndOwner = 2;
} // namespace CertificateTypeId

/// The role bits of a card-verifiable certificate's holder authorisation (BSI TR-03110-3).
namespace CVCRoleId {
inline constexpr int32_t CVCA = 0xC0;
inline constexpr int32_t DomesticDV = 0x80;
inline constexpr int32_t ForeignDV = 0x40;
inline constexpr int32_t InspectionSystem = 0x00;
} // namespace CVCRoleId

/// The read-access bits of the same authorisation.
namespace AccessRightBit {
inline constexpr uint32_t Fingerprints = 1;
inline constexpr uint32_t Iris = 2;
} // namespace AccessRightBit

namespace KeyDataKindId {
inline constexpr int32_t Current = 1;
inline constexpr int32_t Next = 2;
} // namespace KeyDataKindId
