#include "KeyStorage/KeyContainers.h"

#include "Certificates/PKCS8.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Provider/Boundary.h"

using namespace ZARNBase;

namespace {

std::string_view TextOf(const char* password)
{
    return password ? std::string_view(password) : std::string_view();
}

} // namespace

StatusCode KeyToPKCS8(const PrivateKey& key, const char* password, SecureBuffer& out) noexcept
{
    return Guarded(Status::TransformationFailed, [&] {
        out = TextOf(password).empty() ? EncodePKCS8(key) : EncryptPKCS8(key, GlobalPseudoRNG, TextOf(password));
        return Status::Ok;
    });
}

StatusCode PKCS8ToKey(std::unique_ptr<PrivateKey>& key, ByteSpan container, const char* password) noexcept
{
    if (container.empty()) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        MemoryDataSource source(container);
        std::unique_ptr<PrivateKey> loaded = LoadPKCS8PrivateKey(source, GlobalPseudoRNG, TextOf(password));
        if (!loaded) return Status::WrongFormat;
        key = std::move(loaded);
        return Status::Ok;
    });
}
