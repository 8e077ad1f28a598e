/*
 * Words the failed check, such as "index 0 outside 1..200", and throws it.
 */
#include "platform/core/checked.h"

namespace kz {

void ThrowIndexError(long index, long lo, long hi) {
    throw IndexError("index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                     std::to_string(hi));
}

}  // namespace kz
