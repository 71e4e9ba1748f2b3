#pragma once

#include <cstdint>

/// The calling convention of the exports, of every interface method and of the host's crypto provider.
#if defined(_WIN32) && !defined(_WIN64)
#define ZARN_CALL __stdcall
#else
#define ZARN_CALL
#endif

/// 1 for success or yes, 0 for failure or no.
using HostBool = int32_t;

/// A byte string. The library only reads one that is passed in.
/// One that the library has filled belongs to the host, which gives it back with IZARN::FreeBlob. A value of no bytes
/// is handed out as the length 0 with a null data pointer, which owns no memory (FreeBlob takes it all the same).
struct HostBlob {
    uint32_t length;
    uint8_t* data;
};

/// A date and time, in UTC unless said otherwise. It has the layout of SYSTEMTIME.
struct HostTime {
    uint16_t year;
    uint16_t month;     ///< From 1.
    uint16_t dayOfWeek; ///< 0 is Sunday; ignored in a time that is passed in.
    uint16_t day;       ///< From 1.
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};
