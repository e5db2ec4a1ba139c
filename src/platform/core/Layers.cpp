#include "platform/core/Layers.h"

#include <array>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {
namespace {
struct Table {
    std::array<std::string, Layers::kCount> names;
    Table() { Load(); }
    void Load() {
        names.fill("");
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        if (!Resources::Exists("settings/layers.json")) return;
        try {
            auto j = Resources::ReadJson("settings/layers.json");
            for (auto& [key, value] : j.at("layers").items()) {
                int index = std::stoi(key);
                if (index >= 0 && index < Layers::kCount && value.is_string()) names[index] = value.get<std::string>();
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("settings/layers.json: ") + e.what());
        }
    }
};
Table& Get() {
    static Table table;
    return table;
}
std::mutex mutex;
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    std::lock_guard lock(mutex);
    auto& t = Get();
    for (int i = 0; i < kCount; ++i)
        if (!t.names[i].empty() && t.names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    std::lock_guard lock(mutex);
    if (layer < 0 || layer >= kCount) return "";
    return Get().names[layer];
}

int Layers::Mask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void Layers::Reload() {
    std::lock_guard lock(mutex);
    Get().Load();
}

}  // namespace platform
