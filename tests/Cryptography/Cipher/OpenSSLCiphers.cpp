/*
 * Runs a message through an OpenSSL cipher looked up by name. Each lookup first makes sure that
 * the providers are loaded, then yields an owned cipher or null. OpenSSLHas reports that null as
 * false, while OpenSSLCrypt hands it to OpenSSL::Check.
 */
#include "OpenSSLCiphers.h"

#include "Support/OpenSSL.h"

#include <openssl/core_names.h>
#include <openssl/provider.h>

namespace {

struct FreeCipher {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

using CipherPtr = std::unique_ptr<EVP_CIPHER, FreeCipher>;

/// Loading any provider stops OpenSSL from loading its default one by itself. Both go again at exit.
class Providers {
public:
    Providers() : m_default(OSSL_PROVIDER_load(nullptr, "default")), m_legacy(OSSL_PROVIDER_load(nullptr, "legacy")) {}
    Providers(const Providers&) = delete;
    Providers& operator=(const Providers&) = delete;

    ~Providers()
    {
        if (m_legacy) OSSL_PROVIDER_unload(m_legacy);
        if (m_default) OSSL_PROVIDER_unload(m_default);
    }

private:
    OSSL_PROVIDER* m_default;
    OSSL_PROVIDER* m_legacy;
};

void LoadProviders()
{
    // A local static is built once, on the first call, so later fetches reuse the loaded
    // providers.
    static const Providers providers;
}

CipherPtr Fetch(const std::string& name)
{
    LoadProviders();
    return CipherPtr(EVP_CIPHER_fetch(nullptr, name.c_str(), nullptr));
}

} // namespace

std::string OpenSSLCipherName(const std::string& ours, size_t keyLength)
{
    // A TDEA key of 16 bytes selects the two-key name; a different length selects the three-key
    // one.
    if (ours == "TDEA") return keyLength == 16 ? "DES-EDE" : "DES-EDE3";
    return ours;
}

bool OpenSSLHas(const std::string& name)
{
    return Fetch(name) != nullptr;
}

ByteVector OpenSSLCrypt(const std::string& name, ByteView key, ByteView iv, ByteView in, bool encrypt,
                        OpenSSLOptions options)
{
    const CipherPtr cipher = Fetch(name);
    OpenSSL::Check(cipher != nullptr);
    const auto context = OpenSSL::Own(EVP_CIPHER_CTX_new());

    // Both entries start as end markers, so the list is empty without a CTS mode, and still
    // terminated when the first entry is replaced.
    OSSL_PARAM parameters[2] = {OSSL_PARAM_construct_end(), OSSL_PARAM_construct_end()};
    if (options.ctsMode)
        parameters[0] =
            OSSL_PARAM_construct_utf8_string(OSSL_CIPHER_PARAM_CTS_MODE, const_cast<char*>(options.ctsMode), 0);
    OpenSSL::Check(EVP_CipherInit_ex2(context.get(), cipher.get(), key.data(), iv.empty() ? nullptr : iv.data(),
                                      encrypt ? 1 : 0, parameters));
    // OpenSSL pads by default, so it has to be switched off explicitly; a partial block then makes
    // the final call fail.
    OpenSSL::Check(EVP_CIPHER_CTX_set_padding(context.get(), options.pkcs7 ? 1 : 0) == 1);

    // Leaves room for the block that padding can add; the resize below cuts the buffer to the
    // bytes written.
    ByteVector out(in.size() + 64);
    int written = 0;
    OpenSSL::Check(EVP_CipherUpdate(context.get(), out.data(), &written, in.data(), static_cast<int>(in.size())));
    int last = 0;
    OpenSSL::Check(EVP_CipherFinal_ex(context.get(), out.data() + written, &last));
    out.resize(static_cast<size_t>(written + last));
    return out;
}
