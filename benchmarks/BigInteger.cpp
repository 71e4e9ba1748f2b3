/*
 * Compares multiplication, squaring, division and decimal conversion of big integers with
 * OpenSSL's BIGNUM functions. Operands turns one random byte string into both representations, so
 * the two sides of a comparison compute with the same numbers.
 */
#include "Common/BigInteger/BigInteger.h"

#include "Report.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"

using ZARNBase::BigInteger;

namespace {

struct Operands {
    explicit Operands(size_t bits, uint32_t seed)
    {
        RandomData random(seed);
        ByteVector bytes = random.Bytes(bits / 8);
        // Sets the top bit so that the number has the full width its label states: a leading byte
        // of 0x12 becomes 0x92. Without it a measurement could run on a shorter number.
        bytes.front() |= 0x80;
        ours = BigInteger(bytes);
        reference = OpenSSL::Number(bytes);
    }

    BigInteger ours;
    OpenSSL::Ptr<BIGNUM> reference;
};

} // namespace

BENCHMARK_GROUP(BigInteger)
{
    Report::Heading("Big integers");
    // Created once and reused by the OpenSSL side, so that allocating them isn't part of the
    // measured time.
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    const OpenSSL::Ptr<BIGNUM> result = OpenSSL::Own(BN_new());
    const OpenSSL::Ptr<BIGNUM> remainder = OpenSSL::Own(BN_new());

    for (const size_t bits : {256, 1024, 2048, 4096}) {
        const Operands a(bits, 1);
        const Operands b(bits, 2);
        const std::string size = std::to_string(bits) + " bits";
        report.Compare(
            "Multiply, " + size + " by " + size, {}, [&] { benchmark::DoNotOptimize(a.ours * b.ours); },
            [&] {
                benchmark::DoNotOptimize(BN_mul(result.get(), a.reference.get(), b.reference.get(), context.get()));
            });
        report.Compare(
            "Square, " + size, {}, [&] { benchmark::DoNotOptimize(Square(a.ours)); },
            [&] { benchmark::DoNotOptimize(BN_sqr(result.get(), a.reference.get(), context.get())); });

        // Twice the divisor's width, so the quotient is as long as the divisor: 512 bits by 256
        // bits leaves a quotient of 256 or 257 bits.
        const Operands dividend(2 * bits, 3);
        report.Compare(
            "Divide, " + std::to_string(2 * bits) + " bits by " + size, {},
            [&] { benchmark::DoNotOptimize(dividend.ours % a.ours); },
            [&] {
                benchmark::DoNotOptimize(
                    BN_div(result.get(), remainder.get(), dividend.reference.get(), a.reference.get(), context.get()));
            });
    }

    const Operands large(4096, 4);
    report.Compare(
        "Decimal text, 4096 bits", {},
        [&] { benchmark::DoNotOptimize(BigInteger::Encode(large.ours, BigInteger::Base::Decimal)); },
        [&] {
            // BN_bn2dec allocates the text, so it must be freed within the call, and that cost
            // counts as part of the conversion.
            char* text = BN_bn2dec(large.reference.get());
            benchmark::DoNotOptimize(text);
            OPENSSL_free(text);
        });
}
