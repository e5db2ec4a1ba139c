/*
 * Updates both masks of a layer pair, so Collides gives the same answer in either order; invalid
 * layers change nothing.
 */
#include "platform/physics/LayerCollisionMatrix.h"

namespace platform {

void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    if (ignore) {
        masks_[ua] &= ~(1u << ub);
        masks_[ub] &= ~(1u << ua);
    } else {
        masks_[ua] |= 1u << ub;
        masks_[ub] |= 1u << ua;
    }
}

}  // namespace platform
