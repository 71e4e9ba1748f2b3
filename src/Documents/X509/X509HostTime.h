#pragma once

#include "Certificates/X509/X509Time.h"

#include <ZARN/Status.h>
#include <ZARN/Types.h>

#include <optional>

// X.509 times as the host's records of UTC.

/// WrongFormat, writing nothing, for a time that the record cannot hold. \throws InvalidState for a time not set.
StatusCode WriteHostTime(const ZARNBase::X509Time& time, HostTime& out);

/// Nothing for a record that is not a valid time, or for a time that an X509Time cannot hold.
std::optional<ZARNBase::X509Time> ToX509Time(const HostTime& time) noexcept;
