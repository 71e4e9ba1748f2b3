/*
 * Looks up the current global state's generator for each call on the front.
 */
#include "Common/Runtime/PseudoRNG.h"

#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/SerializedPRNG.h"

namespace ZARNBase {

constinit PseudoRNG GlobalPseudoRNG;

RandomNumberGenerator& PseudoRNG::Target()
{
    return GlobalState().GlobalRNG();
}

} // namespace ZARNBase
