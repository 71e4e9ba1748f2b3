#include "Documents/X509/X509HostTime.h"

#include "Provider/Boundary.h"
#include "Provider/HostTimes.h"

using namespace ZARNBase;

StatusCode WriteHostTime(const X509Time& time, HostTime& out)
{
    const std::optional<HostTime> converted = SecondsToHostTime(time.ToTime());
    if (!converted) return Status::WrongFormat;
    out = *converted;
    return Status::Ok;
}

std::optional<X509Time> ToX509Time(const HostTime& time) noexcept
{
    const std::optional<int64_t> seconds = HostTimeToSeconds(time);
    if (!seconds) return std::nullopt;
    return Guarded(std::optional<X509Time>(), [&] { return std::optional<X509Time>(X509Time(*seconds)); });
}
