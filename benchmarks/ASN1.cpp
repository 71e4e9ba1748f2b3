/*
 * Times the DER encoder and the BER decoder on the same kind of input at two sizes, 10000 and
 * 100000 items, and reports how much longer the larger takes. Write and IndefiniteBER build the
 * inputs; Read and Walk consume them through nested decoders, each handling one level of the
 * encoding. The results go to DoNotOptimize so that the work isn't removed.
 */
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Report.h"

using namespace ZARNBase;

namespace {

constexpr size_t Items = 10'000;

/// A SEQUENCE of `count` INTEGERs; with `nested`, each in a SEQUENCE of its own.
SecureBuffer Write(size_t count, bool nested)
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence);
    for (size_t i = 0; i < count; ++i) {
        if (nested) encoder.BeginConstructed(ASN1Tag::Sequence);
        // The product is cut to its low 32 bits: i = 1 gives 2654435761, i = 2 gives 1013904226.
        // The factor is odd, so values don't repeat within the counts used here.
        encoder.EncodeUInt32(static_cast<uint32_t>(i * 2654435761U));
        if (nested) encoder.EndConstructed();
    }
    return encoder.EndConstructed().TakeContents();
}

uint32_t Read(const SecureBuffer& der, bool nested)
{
    BERDecoder decoder(der);
    BERDecoder items = decoder.BeginConstructed(ASN1Tag::Sequence);
    uint32_t sum = 0;
    while (items.HasMoreItems()) {
        uint32_t value = 0;
        if (nested) {
            items.BeginConstructed(ASN1Tag::Sequence).DecodeUInt32(value).EndConstructed();
        } else {
            items.DecodeUInt32(value);
        }
        // The sum may wrap modulo 2^32, which does no harm: it is there to make use of the decoded
        // values.
        sum += value;
    }
    items.EndConstructed().ExpectEnd();
    return sum;
}

/// OCTET STRINGs inside SEQUENCEs of indefinite length nested `depth` deep, which is the worst case for finding ends.
SecureBuffer IndefiniteBER(size_t count, size_t depth)
{
    SecureBuffer ber;
    // 0x80 as length means indefinite: the end shows only at the matching 00 00 pair appended
    // last. With 10000 items at depth 32 the buffer holds 64 + 40000 + 64 = 40128 bytes.
    for (size_t i = 0; i < depth; ++i) ber.Append(SecureBuffer{0x30, 0x80});
    for (size_t i = 0; i < count; ++i) ber.Append(SecureBuffer{0x04, 0x02, 0xAB, 0xCD});
    for (size_t i = 0; i < depth; ++i) ber.Append(SecureBuffer{0x00, 0x00});
    return ber;
}

// Advances the caller's decoder to its end and counts containers as well as leaves: three strings
// inside two SEQUENCEs make 5.
size_t Walk(BERDecoder& decoder)
{
    size_t items = 0;
    while (decoder.HasMoreItems()) {
        const BERObject object = decoder.NextObject();
        ++items;
        if ((object.tagClass & ASN1Class::Constructed) != 0) {
            BERDecoder inner(object);
            items += Walk(inner);
        }
    }
    return items;
}

} // namespace

BENCHMARK_GROUP(Foundation)
{
    for (const bool nested : {false, true}) {
        const std::string what = nested ? "SEQUENCEs of one INTEGER" : "INTEGERs";
        const auto write = [&](size_t count) { benchmark::DoNotOptimize(Write(count, nested)); };
        // The limit of 15 tells linear from quadratic growth: ten times the items should take
        // about 10 times as long, while quadratic work would take about 100 times.
        report.CompareTimes("DER: writing 100000 " + what + " / 10000", 15, SecondsFor([&] { write(10 * Items); }),
                            SecondsFor([&] { write(Items); }));

        const SecureBuffer small = Write(Items, nested);
        const SecureBuffer large = Write(10 * Items, nested);
        report.CompareTimes("DER: reading 100000 " + what + " / 10000", 15,
                            SecondsFor([&] { benchmark::DoNotOptimize(Read(large, nested)); }),
                            SecondsFor([&] { benchmark::DoNotOptimize(Read(small, nested)); }));
    }

    const SecureBuffer small = IndefiniteBER(Items, BERDecoder::MaxIndefiniteNesting);
    const SecureBuffer large = IndefiniteBER(10 * Items, BERDecoder::MaxIndefiniteNesting);
    const auto walk = [](const SecureBuffer& ber) {
        BERDecoder decoder(ber);
        benchmark::DoNotOptimize(Walk(decoder));
    };
    report.CompareTimes("BER: reading 100000 items 32 indefinite lengths deep / 10000", 15,
                        SecondsFor([&] { walk(large); }), SecondsFor([&] { walk(small); }));
}
