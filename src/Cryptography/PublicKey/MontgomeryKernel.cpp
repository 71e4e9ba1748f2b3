#include "Cryptography/PublicKey/MontgomeryKernel.h"

#include <memory>

namespace ZARNBase {
namespace {

using Modulus = MontgomeryKernel::Modulus;

constexpr size_t AnySize = 0;

/// With a size that is known at compile time, every loop disappears and the limbs stay in registers.
template <size_t Size, class Step>
void Repeat(size_t begin, size_t end, Step step)
{
    if constexpr (Size == AnySize) {
#pragma GCC unroll 2
        for (size_t i = begin; i < end; ++i) step(i);
    } else {
#pragma GCC unroll 34
        for (size_t i = begin; i < end; ++i) step(i);
    }
}

Limb AddWithCarry(Limb a, Limb b, Limb& carry)
{
    const Limb partial = a + b;
    const Limb sum = partial + carry;
    carry = Limb{partial < a} + Limb{sum < partial};
    return sum;
}

Limb SubtractWithBorrow(Limb a, Limb b, Limb& borrow)
{
    const Limb partial = a - b;
    const Limb difference = partial - borrow;
    borrow = Limb{partial > a} + Limb{difference > partial};
    return difference;
}

/// The sum, three limbs wide, of one column of a product.
class Column {
public:
    void Add(DoubleLimb value)
    {
        m_low += value;
        m_high += m_low < value;
    }

    void AddProduct(Limb a, Limb b) { Add(DoubleLimb{a} * b); }

    void AddTwice(const Column& other)
    {
        Add(other.m_low);
        Add(other.m_low);
        m_high += 2 * other.m_high;
    }

    Limb Lowest() const { return static_cast<Limb>(m_low); }

    /// Leaves the carry into the next column.
    Limb TakeLowest()
    {
        const Limb lowest = Lowest();
        m_low = m_low >> LimbBits | DoubleLimb{m_high} << LimbBits;
        m_high = 0;
        return lowest;
    }

private:
    DoubleLimb m_low = 0;
    Limb m_high = 0;
};

/// Calls `work(size, scratch)` with room for one residue: on the stack, for any modulus in practical use.
template <size_t Size, class Work>
void WithScratch(const Modulus& modulus, Work work)
{
    if constexpr (Size == AnySize) {
        std::array<Limb, LimbsForBits(16384)> onStack;
        std::unique_ptr<LimbBuffer> onHeap;
        if (modulus.size > onStack.size()) onHeap = std::make_unique<LimbBuffer>(modulus.size);
        work(modulus.size, onHeap ? onHeap->data() : onStack.data());
    } else {
        std::array<Limb, Size> onStack;
        work(Size, onStack.data());
    }
}

/// Reduces `value`, which is below twice the modulus and has `top` as one more bit.
template <size_t Size>
void ReduceOnce(Limb* out, const Limb* value, Limb top, const Limb* modulus, size_t size)
{
    Limb borrow = 0;
    Repeat<Size>(0, size, [&](size_t i) { out[i] = SubtractWithBorrow(value[i], modulus[i], borrow); });
    const Limb wasReduced = MaskOfBit(borrow & ~top);
    Repeat<Size>(0, size, [&](size_t i) { out[i] ^= (out[i] ^ value[i]) & wasReduced; });
}

/// Finely integrated product scanning (Koc, Acar and Kaliski, 1996). `addColumn(sum, first, k)` adds the products
/// of the limbs i and k - i of the operands, for i and k - i from `first` up.
template <size_t Size, class AddColumn>
void ScanAndReduce(Limb* out, const Modulus& modulus, AddColumn addColumn)
{
    // `t` takes the quotient's limbs, and then the result's as those fall out of use.
    WithScratch<Size>(modulus, [&](size_t size, Limb* t) {
        const Limb* n = modulus.limbs;
        Column sum;
        Repeat<Size>(0, size, [&](size_t k) {
            addColumn(sum, 0, k);
            Repeat<Size>(0, k, [&](size_t i) { sum.AddProduct(t[i], n[k - i]); });
            t[k] = sum.Lowest() * modulus.negativeInverse;
            sum.AddProduct(t[k], n[0]);
            sum.TakeLowest();
        });
        Repeat<Size>(1, size + 1, [&](size_t first) {
            const size_t k = size - 1 + first;
            addColumn(sum, first, k);
            Repeat<Size>(first, size, [&](size_t i) { sum.AddProduct(t[i], n[k - i]); });
            t[first - 1] = sum.TakeLowest();
        });
        ReduceOnce<Size>(out, t, sum.Lowest(), n, size);
    });
}

template <size_t Size>
[[gnu::flatten]] void Multiply(Limb* out, const Limb* a, const Limb* b, const Modulus& modulus)
{
    ScanAndReduce<Size>(out, modulus, [&](Column& sum, size_t first, size_t k) {
        Repeat<Size>(first, k + 1 - first, [&](size_t i) { sum.AddProduct(a[i], b[k - i]); });
    });
}

template <size_t Size>
[[gnu::flatten]] void Square(Limb* out, const Limb* a, const Modulus& modulus)
{
    ScanAndReduce<Size>(out, modulus, [&](Column& sum, size_t first, size_t k) {
        Column mixed;
        Repeat<Size>(first, (k + 1) / 2, [&](size_t i) { mixed.AddProduct(a[i], a[k - i]); });
        sum.AddTwice(mixed);
        if (k % 2 == 0) sum.AddProduct(a[k / 2], a[k / 2]);
    });
}

template <size_t Size>
[[gnu::flatten]] void Add(Limb* out, const Limb* a, const Limb* b, const Modulus& modulus)
{
    WithScratch<Size>(modulus, [&](size_t size, Limb* sum) {
        Limb carry = 0;
        Repeat<Size>(0, size, [&](size_t i) { sum[i] = AddWithCarry(a[i], b[i], carry); });
        ReduceOnce<Size>(out, sum, carry, modulus.limbs, size);
    });
}

template <size_t Size>
[[gnu::flatten]] void Subtract(Limb* out, const Limb* a, const Limb* b, const Modulus& modulus)
{
    WithScratch<Size>(modulus, [&](size_t size, Limb* difference) {
        Limb borrow = 0;
        Repeat<Size>(0, size, [&](size_t i) { difference[i] = SubtractWithBorrow(a[i], b[i], borrow); });
        const Limb isNegative = MaskOfBit(borrow);
        const Limb* n = modulus.limbs;
        Limb carry = 0;
        Repeat<Size>(0, size, [&](size_t i) { out[i] = AddWithCarry(difference[i], n[i] & isNegative, carry); });
    });
}

template <size_t Bits, size_t Size = LimbsForBits(Bits)>
constexpr MontgomeryKernel KernelFor{Size, Multiply<Size>, Square<Size>, Add<Size>, Subtract<Size>};

constexpr std::array UnrolledKernels{KernelFor<192>, KernelFor<224>, KernelFor<256>, KernelFor<320>,
                                     KernelFor<384>, KernelFor<512>, KernelFor<521>};

} // namespace

const MontgomeryKernel& MontgomeryKernel::ForSize(size_t limbs)
{
    const auto unrolled = std::ranges::find(UnrolledKernels, limbs, &MontgomeryKernel::size);
    return unrolled != UnrolledKernels.end() ? *unrolled : KernelFor<AnySize>;
}

} // namespace ZARNBase
