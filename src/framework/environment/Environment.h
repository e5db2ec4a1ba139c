/*
 * Gathers the look of the game in one data asset: fonts, base materials, gauge colours and the
 * colour schema. LoadAsset fills it through Fields, and the environment manager then copies the
 * base materials and tints the copies, so the ones held here stay unchanged.
 */
#pragma once
// The game's look as data: base materials of the object kinds, the colour sets, the UI fonts and
// the level gauge's colours (assets/zorbel/Environment.json).
#include <memory>
#include <string>

#include "framework/environment/ColorSchema.h"
#include "platform/core/DataAsset.h"
#include "platform/text/Font.h"

namespace Vornik {

struct Environment {
    platform::Asset<platform::Font> baseFont;
    platform::Asset<platform::Font> chinaFont;
    ColorSchema colorSchema;
    // Each may be unset; the environment manager then starts from a default material instead of a
    // copy.
    platform::Asset<platform::Material> blockMat, hookMat, backgroundMat, cubeMat, carMat, balloonMat,
        springStandMat, springMat, punchSpringMat, pillarCenterMat;
    glm::vec4 levelGaugeColor{1.0f};
    glm::vec4 levelGaugeTextColor{1.0f};

    void Fields(platform::FieldVisitor& v) {
        v("baseFont", baseFont);
        v("chinaFont", chinaFont);
        v("colorSchema", colorSchema);
        v("blockMat", blockMat);
        v("hookMat", hookMat);
        v("backgroundMat", backgroundMat);
        v("cubeMat", cubeMat);
        v("carMat", carMat);
        v("balloonMat", balloonMat);
        v("springStandMat", springStandMat);
        v("springMat", springMat);
        v("punchSpringMat", punchSpringMat);
        v("pillarCenterMat", pillarCenterMat);
        v("levelGaugeColor", levelGaugeColor);
        v("levelGaugeTextColor", levelGaugeTextColor);
    }
    static std::shared_ptr<Environment> LoadAsset(const std::string& path) {
        return platform::LoadFieldsAsset<Environment>(path);
    }

    // Looks at the base font alone; chinaFont has no part in the answer.
    bool HasFont() const { return static_cast<bool>(baseFont); }
    // Counts the normal sets only, so crown and bonus sets are not included.
    int ColorCount() const { return colorSchema.MaxSchemaCount(); }
};

}  // namespace Vornik
