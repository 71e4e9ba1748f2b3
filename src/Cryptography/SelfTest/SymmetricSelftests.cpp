#include "Cryptography/SelfTest/SymmetricSelftests.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Codecs/Hex.h"
#include "Common/Pipes/Channel.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/CipherFactory.h"
#include "Cryptography/Cipher/DigestProcessors.h"
#include "Cryptography/Cipher/StreamCipherProcessor.h"
#include "Cryptography/Random/DSTU4145PRNG.h"
#include "Cryptography/Random/TSCPRNG.h"

#include <algorithm>
#include <optional>

namespace ZARNBase {
namespace {

std::string_view Field(const KATVector& vector, std::string_view name)
{
    const auto found = vector.find(name);
    return found == vector.end() ? std::string_view() : std::string_view(found->second);
}

SecureBuffer BytesOf(const KATVector& vector, std::string_view name)
{
    return HexDecodeString(Field(vector, name));
}

void Check(std::string_view name, AlgorithmFactory& factory, std::string_view request, const KATVector& vector)
{
    CheckKATResults(name, RunSymmetricKAT(SCANName(request), vector, factory));
}

/// Keys a mode processor and gives it the IV if it takes one of that length.
void Prepare(KeyedProcessor& processor, std::string_view name, ByteSpan key, ByteSpan iv)
{
    processor.SetKey(key);
    if (processor.ValidIVLength(iv.size())) {
        processor.SetIV(iv);
    } else if (!processor.ValidIVLength(0)) {
        throw InvalidIVLength(name, iv.size());
    }
}

/// Encrypts the input to the output and decrypts it back; null if a mode is missing.
std::optional<bool> BlockCipherKAT(const SCANName& request, const BlockCipher& prototype, const KATVector& vector)
{
    const std::string mode = request.CipherMode();
    const std::string padding = request.CipherPadding();
    std::unique_ptr<KeyedProcessor> encryptor =
        GetCipherModeProcessor(prototype, CipherDirection::Encrypt, mode, padding);
    std::unique_ptr<KeyedProcessor> decryptor =
        GetCipherModeProcessor(prototype, CipherDirection::Decrypt, mode, padding);
    if (!encryptor || !decryptor) return std::nullopt;

    const std::string name = request.AsString();
    const SecureBuffer key = BytesOf(vector, "Key");
    const SecureBuffer iv = BytesOf(vector, "IV");
    Prepare(*encryptor, name, key, iv);
    Prepare(*decryptor, name, key, iv);
    const std::string_view input = Field(vector, "Input");
    const std::string_view output = Field(vector, "Output");
    const bool encrypts = ProcessorKAT(std::move(encryptor), input, output);
    const bool decrypts = ProcessorKAT(std::move(decryptor), output, input);
    return encrypts && decrypts;
}

/// The first kind of algorithm that the provider offers under the name.
std::optional<bool> RunOnProvider(const SCANName& request, const KATVector& vector, AlgorithmFactory& factory,
                                  std::string_view provider)
{
    const std::string name = request.AsString();
    const std::string_view input = Field(vector, "Input");
    const std::string_view output = Field(vector, "Output");
    if (const HashFunction* hash = factory.PrototypeHashFunction(name, provider)) {
        return ProcessorKAT(std::make_unique<HashProcessor>(hash->Clone()), input, output);
    }
    if (const MessageAuthenticationCode* mac = factory.PrototypeMAC(name, provider)) {
        auto processor = std::make_unique<MACProcessor>(mac->Clone());
        processor->SetKey(BytesOf(vector, "Key"));
        return ProcessorKAT(std::move(processor), input, output);
    }
    if (const StreamCipher* stream = factory.PrototypeStreamCipher(name, provider)) {
        auto processor = std::make_unique<StreamCipherProcessor>(stream->Clone());
        processor->SetKey(BytesOf(vector, "Key"));
        processor->SetIV(BytesOf(vector, "IV"));
        return ProcessorKAT(std::move(processor), input, output);
    }
    if (const BlockCipher* cipher = factory.PrototypeBlockCipher(name, provider)) {
        return BlockCipherKAT(request, *cipher, vector);
    }
    return std::nullopt;
}

uint64_t TimeOf(ByteSpan bytes)
{
    uint64_t time = 0;
    for (size_t i = 0; i < std::min<size_t>(bytes.size(), 8); ++i) time |= uint64_t{bytes[i]} << 8 * i;
    return time;
}

} // namespace

bool ProcessorKAT(std::unique_ptr<Processor> processor, std::string_view input, std::string_view expected)
{
    Channel channel(std::make_unique<HexDecoder>(DecoderChecking::None), std::move(processor),
                    std::make_unique<HexEncoder>(false, 72, HexCase::Uppercase));
    channel.ProcessMessage(input);
    return channel.ReadAllAsString() == expected;
}

void CheckKATResults(std::string_view name, const KATResults& results)
{
    for (const auto& [provider, passed] : results) {
        if (!passed) throw SelftestFailure(Join({"Algorithm ", name, " self-test failed (provider - ", provider, ")"}));
    }
}

KATResults RunSymmetricKAT(const SCANName& request, const KATVector& vector, AlgorithmFactory& factory)
{
    KATResults results;
    for (const std::string& provider : factory.ProvidersOf(request.AsString())) {
        if (const std::optional<bool> passed = RunOnProvider(request, vector, factory, provider)) {
            results[provider] = *passed;
        }
    }
    return results;
}

KATResults RunPRNGKAT(const SCANName& request, const KATVector& vector, AlgorithmFactory& factory)
{
    const std::string name = request.AsString();
    const SecureBuffer key = BytesOf(vector, "Key");
    const SecureBuffer seed = BytesOf(vector, "Seed");
    const uint64_t time = TimeOf(BytesOf(vector, "Time"));
    const SecureBuffer expected = BytesOf(vector, "Output");

    KATResults results;
    for (const std::string& provider : factory.ProvidersOf(name)) {
        DSTU4145PRNG generator(factory.MakeBlockCipher(name, provider), std::make_unique<TSCPRNG>(), key, seed, time);
        SecureBuffer drawn(expected.size());
        generator.Randomize(drawn);
        results[provider] = drawn == expected;
    }
    return results;
}

void CipherModeKAT(AlgorithmFactory& factory, const CipherModeVector& vector)
{
    KATVector kat{
        {"Key", std::string(vector.key)}, {"IV", std::string(vector.iv)}, {"Input", std::string(vector.input)}};
    const std::string cipher(vector.cipher);
    if (SCANName(cipher).AlgorithmName() == "GOST28147") {
        kat["Output"] = vector.ecb;
        Check(cipher, factory, cipher, kat);
        return;
    }
    const struct {
        std::string_view mode, request;
        std::string_view output;
    } runs[] = {
        {"/ECB", "/ECB", vector.ecb},
        {"/CBC", "/CBC/NoPadding", vector.cbc},
        {"/CFB", "/CFB", vector.cfb},
        {"/OFB", "/OFB", vector.ofb},
    };
    for (const auto& run : runs) {
        kat["Output"] = run.output;
        Check(cipher + std::string(run.mode), factory, cipher + std::string(run.request), kat);
    }
}

void HashKAT(AlgorithmFactory& factory, const HashVector& vector)
{
    Check(vector.hash, factory, vector.hash,
          {{"Input", std::string(vector.input)}, {"Output", std::string(vector.output)}});
}

void MACKAT(AlgorithmFactory& factory, const MACVector& vector)
{
    Check(vector.mac, factory, vector.mac,
          {{"Input", std::string(vector.input)},
           {"Output", std::string(vector.output)},
           {"Key", std::string(vector.key)}});
}

void PRNGKAT(AlgorithmFactory& factory, const PRNGVector& vector)
{
    const KATVector kat{{"Key", std::string(vector.key)},
                        {"Seed", std::string(vector.seed)},
                        {"Time", std::string(vector.time)},
                        {"Output", std::string(vector.output)}};
    CheckKATResults(Join({"PRNG-DSTU4145(", vector.cipher, ")"}), RunPRNGKAT(SCANName(vector.cipher), kat, factory));
}

void RunSymmetricSelftests(AlgorithmFactory& factory)
{
    for (const CipherModeVector& vector : CipherModeVectors) CipherModeKAT(factory, vector);
    for (const HashVector& vector : HashVectors) HashKAT(factory, vector);
    for (const MACVector& vector : MACVectors) MACKAT(factory, vector);
    for (const PRNGVector& vector : PRNGVectors) PRNGKAT(factory, vector);
}

} // namespace ZARNBase
