/*
 * Loads a 2D surface material from a data asset and rejects out-of-range values.
 */
#include "platform/physics2d/PhysicsMaterial2D.h"

#include <cmath>

#include "platform/core/DataAsset.h"

namespace platform {

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::LoadAsset(const std::string& path) {
    auto m = LoadFieldsAsset<PhysicsMaterial2D>(path);
    // The finite test is needed because NaN would pass the comparison with 0.
    if (!std::isfinite(m->friction) || m->friction < 0)
        throw LoadError(path, "friction", "must be a number >= 0");
    if (!std::isfinite(m->bounciness) || m->bounciness < 0 || m->bounciness > 1)
        throw LoadError(path, "bounciness", "must be between 0 and 1");
    return m;
}

}  // namespace platform
