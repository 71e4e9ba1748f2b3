#include "Cryptography/PublicKey/FFGroup.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Codecs/PEM.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Cryptography/PublicKey/Primes.h"

#include <optional>

namespace ZARNBase {
namespace {

constexpr std::string_view OptionSection = "FF";
// The largest built-in group. A larger prime from a certificate or a chip would cost seconds to minutes of arithmetic.
constexpr size_t MaxPrimeBits = 8192;

FFGroupFormat FormatOfLabel(std::string_view label)
{
    if (label == "X942 PARAMETERS") return FFGroupFormat::X942;
    if (label == "DSA PARAMETERS") return FFGroupFormat::X957;
    if (label == "DH PARAMETERS") return FFGroupFormat::PKCS3;
    throw DecodingError(Join({"Invalid FF group PEM label ", label}));
}

std::invalid_argument UnknownFormat(std::string_view text, FFGroupFormat format)
{
    return std::invalid_argument(Join({text, ToString(static_cast<uint32_t>(format))}));
}

/// The name of a built-in group is its family and the size of its prime.
std::optional<FFGroup> BuiltInGroupWith(const BigInteger& p)
{
    for (const std::string_view family : {"MODP/IETF/", "MODP/BSI/"}) {
        const std::string name = Join({family, ToString(p.Bits())});
        if (!GlobalState().IsSetOption(OptionSection, name)) continue;
        if (FFGroup group(name); group.P() == p) return group;
    }
    return std::nullopt;
}

/// Such a group has no small subgroup but {1, p - 1}.
bool HasSafePrime(const FFGroup& group)
{
    return group.Q() == group.P() >> 1;
}

bool LiesInSubgroup(const BigInteger& element, const FFGroup& group)
{
    return PowerMod(element, group.Q(), group.P()) == 1;
}

} // namespace

FFGroup::FFGroup(const BigInteger& p, const BigInteger& g)
{
    Initialize(p, 0, g);
}

FFGroup::FFGroup(const BigInteger& p, const BigInteger& q, const BigInteger& g)
{
    Initialize(p, q, g);
}

FFGroup::FFGroup(std::string_view name)
{
    const std::string text = GlobalState().GetOption(OptionSection, name);
    if (text.empty()) throw std::invalid_argument(Join({"Unknown FF group ", name}));
    MemoryDataSource source(text);
    PEMDecode(source);
}

void FFGroup::Initialize(const BigInteger& p, const BigInteger& q, const BigInteger& g)
{
    if (p < 3 || p.Bits() > MaxPrimeBits) throw std::invalid_argument("FF group prime is invalid");
    if (g < 2 || g >= p) throw std::invalid_argument("FF group generator is invalid");
    if (q.IsNegative() || q >= p) throw std::invalid_argument("FF subgroup is invalid");
    m_p = p;
    m_q = q;
    m_g = g;
}

void FFGroup::CheckInitialized() const
{
    if (m_p.IsZero()) throw InvalidState("FF group not unInitialized");
}

const BigInteger& FFGroup::P() const
{
    CheckInitialized();
    return m_p;
}

const BigInteger& FFGroup::G() const
{
    CheckInitialized();
    return m_g;
}

const BigInteger& FFGroup::Q() const
{
    CheckInitialized();
    if (!HasQ()) throw InvalidState("FF group has no q prime specification");
    return m_q;
}

void FFGroup::BERDecode(ByteSpan encoding, FFGroupFormat format)
{
    Decode(BERDecoder(encoding), format);
}

void FFGroup::BERDecode(DataSource& source, FFGroupFormat format)
{
    Decode(BERDecoder(source), format);
}

void FFGroup::Decode(BERDecoder decoder, FFGroupFormat format)
{
    BigInteger p;
    BigInteger q;
    BigInteger g;
    BERDecoder fields = decoder.BeginConstructed(ASN1Tag::Sequence);
    switch (format) {
    case FFGroupFormat::X942: fields.DecodeInteger(p).DecodeInteger(g).DecodeInteger(q); break;
    case FFGroupFormat::X957: fields.DecodeInteger(p).DecodeInteger(q).DecodeInteger(g).ExpectEnd(); break;
    case FFGroupFormat::PKCS3: fields.DecodeInteger(p).DecodeInteger(g); break;
    default: throw UnknownFormat("Unknown FF group encoding ", format);
    }
    Initialize(p, q, g);
}

void FFGroup::PEMDecode(DataSource& source)
{
    std::string label;
    const SecureBuffer encoding = ZARNBase::PEMDecode(source, label);
    BERDecode(encoding, FormatOfLabel(label));
}

SecureBuffer FFGroup::DEREncode(FFGroupFormat format) const
{
    CheckInitialized();
    if (!HasQ() && format != FFGroupFormat::PKCS3)
        throw EncodingError("ANSI FF Parametereter formats require a subgroup");

    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence).EncodeInteger(m_p);
    switch (format) {
    case FFGroupFormat::X942: encoder.EncodeInteger(m_g).EncodeInteger(m_q); break;
    case FFGroupFormat::X957: encoder.EncodeInteger(m_q).EncodeInteger(m_g); break;
    case FFGroupFormat::PKCS3: encoder.EncodeInteger(m_g); break;
    default: throw UnknownFormat("Unknown FFGroup Encoding ", format);
    }
    return encoder.EndConstructed().TakeContents();
}

bool FFGroup::Verify(RandomNumberGenerator& rng, bool strong) const
{
    CheckInitialized();
    if (HasQ() && ((m_p - 1) % m_q).IsNonZero()) return false;
    if (!strong) return true;

    // Every new key is checked, and testing the standards' primes once more would cost far more than making it.
    const std::optional<FFGroup> builtIn = BuiltInGroupWith(m_p);
    if (!builtIn && !IsPrime(m_p, rng)) return false;
    return !HasQ() || (builtIn && builtIn->Q() == m_q) || IsPrime(m_q, rng);
}

bool FFGroup::IsValidPublicValue(const BigInteger& y) const
{
    if (y < 2 || y > P() - 2) return false;
    if (HasQ()) return HasSafePrime(*this) || LiesInSubgroup(y, *this);

    const std::optional<FFGroup> builtIn = BuiltInGroupWith(m_p);
    return !builtIn || builtIn->IsValidPublicValue(y) || !LiesInSubgroup(m_g, *builtIn);
}

} // namespace ZARNBase
