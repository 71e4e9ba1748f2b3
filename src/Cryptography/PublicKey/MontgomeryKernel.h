#pragma once

#include "Cryptography/PublicKey/Limb.h"

namespace ZARNBase {

/// The inner loops of MontgomeryModulus. They neither branch on their operands nor index by them.
struct MontgomeryKernel {
    struct Modulus {
        const Limb* limbs;
        size_t size;
        Limb negativeInverse; ///< Of the lowest limb, modulo 2^LimbBits.
    };

    /// Operands and result have the modulus's size and are below it; the result may be one of the operands.
    using Binary = void(Limb* out, const Limb* a, const Limb* b, const Modulus& modulus);
    using Unary = void(Limb* out, const Limb* a, const Modulus& modulus);

    /// Unrolled for the sizes of the usual curves.
    static const MontgomeryKernel& ForSize(size_t limbs);

    size_t size;      ///< 0 in the kernel that serves any size.
    Binary* multiply; ///< a * b / R, where `a` may be any value below R.
    Unary* square;
    Binary* add;
    Binary* subtract;
};

} // namespace ZARNBase
