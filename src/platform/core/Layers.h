#pragma once
// Named layers (0..31). The names come from assets/settings/layers.json when present.
#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static int Mask(std::initializer_list<std::string_view> names);
    static void Reload();
};

}  // namespace platform
