#pragma once
// Which named layers collide with which: one bit per layer pair, symmetric. Every pair collides
// until told otherwise. The 3D and the 2D world each keep one, filled from the same settings.
#include <array>
#include <cstdint>

namespace platform {

class LayerCollisionMatrix {
  public:
    static constexpr int kLayers = 32;

    LayerCollisionMatrix() { masks_.fill(~0u); }

    void SetIgnore(int a, int b, bool ignore);
    bool Collides(int a, int b) const {
        return Valid(a) && Valid(b) && (masks_[static_cast<unsigned>(a)] >> static_cast<unsigned>(b) & 1u);
    }
    // Bit mask of the layers that collide with `layer`.
    uint32_t MaskOf(int layer) const { return Valid(layer) ? masks_[static_cast<unsigned>(layer)] : 0u; }
    void Reset() { masks_.fill(~0u); }

    static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

  private:
    std::array<uint32_t, kLayers> masks_;
};

}  // namespace platform
