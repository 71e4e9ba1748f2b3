// PKCS #8 private-key containers (RFC 5208, RFC 5958), plain and under a password, as key files hold them.

#include "Certificates/PKCS8.h"

#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/SerializedPRNG.h"
#include "Fuzzing.h"

#include <stdexcept>

using namespace ZARNBase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const std::string_view password : {std::string_view(), std::string_view("fuzz")}) {
        MemoryDataSource source(ByteSpan(data, size));
        try {
            static_cast<void>(LoadPKCS8PrivateKey(source, GlobalState().GlobalRNG(), password));
        } catch (const DecodingError&) {
        } catch (const InvalidState&) {
            // The BER decoder's "but data remains".
        } catch (const SearchError&) {
        } catch (const std::invalid_argument&) {
            // What a key that is not sound raises, and the invalid-argument family of the decoders.
        }
    }
    return 0;
}
