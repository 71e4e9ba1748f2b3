#pragma once

#include <cstdint>

// An item's tag travels as two numbers, its type and its class. Outside the universal class any type may occur.

namespace ZARNBase::ASN1Tag {

inline constexpr uint32_t EndOfContents = 0;
inline constexpr uint32_t Boolean = 1;
inline constexpr uint32_t Integer = 2;
inline constexpr uint32_t BitString = 3;
inline constexpr uint32_t OctetString = 4;
inline constexpr uint32_t Null = 5;
inline constexpr uint32_t ObjectIdentifier = 6;
inline constexpr uint32_t Enumerated = 10;
inline constexpr uint32_t UTF8String = 12;
inline constexpr uint32_t Sequence = 16;
inline constexpr uint32_t Set = 17;
inline constexpr uint32_t NumericString = 18;
inline constexpr uint32_t PrintableString = 19;
inline constexpr uint32_t T61String = 20;
inline constexpr uint32_t IA5String = 22;
inline constexpr uint32_t UTCTime = 23;
inline constexpr uint32_t GeneralizedTime = 24;
inline constexpr uint32_t VisibleString = 26;
inline constexpr uint32_t BMPString = 30;

/// The type and the class of what is read at the end of the data.
inline constexpr uint32_t NoObject = 0xFF00;
/// Asks ASN1String to choose PrintableString or T61String by content.
inline constexpr uint32_t DirectoryString = 0xFF01;

} // namespace ZARNBase::ASN1Tag

/// The top three bits of the identifier octet: one of the four classes, with or without Constructed.
namespace ZARNBase::ASN1Class {

inline constexpr uint32_t Universal = 0x00;
inline constexpr uint32_t Constructed = 0x20;
inline constexpr uint32_t Application = 0x40;
inline constexpr uint32_t ContextSpecific = 0x80;
inline constexpr uint32_t Private = 0xC0;

/// The class of an explicit tag, such as A0.
inline constexpr uint32_t Explicit = ContextSpecific | Constructed;

} // namespace ZARNBase::ASN1Class
