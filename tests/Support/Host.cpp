#include "Support/Host.h"

#include <cstdio>
#include <stdexcept>

IZARN& Library()
{
    static const auto getInterface = EXPORT(ZARNGetInterface);
    IZARN* library = nullptr;
    if (getInterface(&library) == Status::NotInitialized) {
        Require(EXPORT(ZARNInitialize)());
        Require(getInterface(&library));
    }
    return *library;
}

void Require(StatusCode status, const char* file, int line)
{
    if (status == Status::Ok) return;
    throw std::runtime_error(std::string(file) + ':' + std::to_string(line) + ": status " + std::to_string(status));
}

HostBlob* Blob::Out()
{
    if (m_blob.data) Library().FreeBlob(&m_blob);
    return &m_blob;
}

ByteVector Encoded(IZARNSerializableEntity* entity)
{
    Blob encoding;
    Require(entity->Encode(encoding.Out()));
    return encoding.Bytes();
}

std::string ToText(const HostTime& time)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}
