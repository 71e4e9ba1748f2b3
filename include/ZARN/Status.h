#pragma once

#include <cstdint>

/// The result of an export or a method; IZARN::GetErrorText gives its text.
using StatusCode = uint32_t;

namespace Status {

inline constexpr StatusCode Ok = 0;
inline constexpr StatusCode NotInitialized = 1;
inline constexpr StatusCode WrongState = 2; ///< The entity is empty, or an earlier step is missing.
inline constexpr StatusCode WrongParameter = 3;
inline constexpr StatusCode NoInterface = 4;
inline constexpr StatusCode NotSupported = 5;
/// An enumeration has ended, an index is out of range, or an EAC send sequence counter cannot advance.
inline constexpr StatusCode EndOfList = 6;
inline constexpr StatusCode FieldMissing = 7;
inline constexpr StatusCode FieldTooLong = 8;
inline constexpr StatusCode NotFound = 9;
inline constexpr StatusCode WrongFormat = 10;
inline constexpr StatusCode WrongPassword = 11;
inline constexpr StatusCode WrongSignature = 12;
inline constexpr StatusCode KeyMismatch = 13; ///< A private and a public key are not a pair.
inline constexpr StatusCode AuthenticationFailed = 14;

inline constexpr StatusCode OutOfMemory = 33;
inline constexpr StatusCode CreationFailed = 34;
inline constexpr StatusCode LoadingFailed = 49;

inline constexpr StatusCode OpenFailed = 65;
inline constexpr StatusCode FileCreationFailed = 66;
inline constexpr StatusCode ReadFailed = 67;
inline constexpr StatusCode WriteFailed = 68;
inline constexpr StatusCode EnumerationFailed = 69;
inline constexpr StatusCode DeletionFailed = 69;

inline constexpr StatusCode ConnectionFailed = 81;
inline constexpr StatusCode TransferFailed = 82;

inline constexpr StatusCode TransformationFailed = 0xFFFE; ///< A cryptographic operation failed.
inline constexpr StatusCode UnknownError = 0xFFFF;

} // namespace Status
