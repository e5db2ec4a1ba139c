#pragma once
// The colour sets a game cycles through: normal ones, crown ones for rich stages, bonus ones.
#include <vector>

#include "framework/environment/ColorInfo.h"

namespace Vornik {

struct ColorSchema {
    std::vector<ColorInfo> normalColorList;
    std::vector<ColorInfo> crownColorList;
    std::vector<ColorInfo> bonusColorList;

    void Fields(platform::FieldVisitor& v) {
        v("normalColorList", normalColorList);
        v("crownColorList", crownColorList);
        v("bonusColorList", bonusColorList);
    }
    int MaxSchemaCount() const { return static_cast<int>(normalColorList.size()); }
    const ColorInfo* GetInfo(ColorType type) const {
        for (const auto& info : normalColorList)
            if (info.colorType == type) return &info;
        return nullptr;
    }
};

}  // namespace Vornik
