#include "Support/OpenSSL.h"

#include <openssl/err.h>

#include <algorithm>
#include <stdexcept>

namespace OpenSSL {

void Check(long result, Location where)
{
    if (result > 0) return;
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    ERR_clear_error();
    throw std::runtime_error(std::string(where.file) + ':' + std::to_string(where.line) +
                             ": OpenSSL failed: " + (reason ? reason : "no reason given"));
}

Ptr<BIGNUM> Number(ByteView bigEndian)
{
    return Own(BN_bin2bn(bigEndian.data(), static_cast<int>(bigEndian.size()), nullptr));
}

ByteVector BytesOf(const BIGNUM* number, size_t size)
{
    ByteVector bytes(std::max(size, static_cast<size_t>(BN_num_bytes(number))));
    BN_bn2binpad(number, bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

ByteVector Digest(const std::string& hash, ByteView message)
{
    ByteVector digest(EVP_MAX_MD_SIZE);
    size_t size = 0;
    Check(EVP_Q_digest(nullptr, hash.c_str(), nullptr, message.data(), message.size(), digest.data(), &size));
    digest.resize(size);
    return digest;
}

} // namespace OpenSSL
