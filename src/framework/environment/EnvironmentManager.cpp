/*
 * Turns the environment asset into ready materials and hands them out by the colour type of the
 * next stage. OnCreate loads the asset if none was assigned and calls Refresh, which picks one set
 * per colour type and fills the channels. The getters only select among those stored materials, so
 * a level change shows up after another Refresh. Without an asset the channels stay empty and the
 * getters return null.
 */
#include "framework/environment/EnvironmentManager.h"

#include "framework/core/GameStructure.h"
#include "framework/core/StageManager.h"
#include "framework/manager/LevelManager.h"
#include "platform/core/Resources.h"

namespace Vornik {

PLATFORM_COMPONENT(EnvironmentManager)

void EnvironmentManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
    // An environment assigned through the fields wins; the default is loaded only when there is
    // none.
    if (!myEnvironment) myEnvironment = platform::Resources::TryLoad<Environment>(kDefaultEnvironment);
    Refresh();
}

// Copies the base so that tinting never alters the shared asset, and starts from a default
// material when the base is null.
std::shared_ptr<platform::Material> EnvironmentManager::InitMat(const platform::Material* baseMaterial,
                                                                const glm::vec4& color) {
    auto m = baseMaterial ? std::make_shared<platform::Material>(*baseMaterial)
                          : std::make_shared<platform::Material>();
    m->SetColor("_Color", color);
    return m;
}

// Returns null for a missing environment, an unlisted type or an index out of range. The pointer
// refers into the schema's own vector, so it must not outlive the environment or a change to that
// list.
const ColorInfo* EnvironmentManager::GetColorInfo(ColorType type, int id) const {
    if (!myEnvironment) return nullptr;
    const ColorSchema& s = myEnvironment->colorSchema;
    const std::vector<ColorInfo>* list = type == ColorType::Normal  ? &s.normalColorList
                                         : type == ColorType::Rich  ? &s.crownColorList
                                         : type == ColorType::Bonus ? &s.bonusColorList
                                                                    : nullptr;
    if (!list || id < 0 || id >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[id];
}

void EnvironmentManager::Refresh() {
    if (!myEnvironment) return;
    const Environment& env = *myEnvironment;
    const ColorSchema& s = env.colorSchema;
    // Every list holds at least one set; an empty one leaves its materials unset.
    int level = 0;
    // Clamped at zero because a negative level would give a negative remainder and so an invalid
    // index.
    if (auto* levels = LevelManager::Instance()) level = std::max(levels->CurrentLevel(), 0);
    // Integer division holds a set for three levels: with four sets, levels 6 to 8 give index 2
    // and level 12 wraps to 0. The empty check avoids a modulo by zero.
    normalIndex = s.normalColorList.empty() ? 0 : (level / 3) % static_cast<int>(s.normalColorList.size());
    // Changes with every level: with three sets, level 7 gives index 1.
    crownIndex = s.crownColorList.empty() ? 0 : level % static_cast<int>(s.crownColorList.size());
    const ColorInfo* sets[3] = {GetColorInfo(ColorType::Normal, normalIndex),
                                GetColorInfo(ColorType::Rich, crownIndex), GetColorInfo(ColorType::Bonus, 0)};
    // The member pointer says which colour of a set tints this channel. The order normal, crown,
    // bonus must match between sets and slots, since both are read with the same index.
    auto build = [&](Channel& c, const platform::Asset<platform::Material>& base, glm::vec4 ColorInfo::*color,
                     int sets_used = 3) {
        MaterialPtr* slots[3] = {&c.normal, &c.crown, &c.bonus};
        for (int i = 0; i < sets_used; ++i)
            if (sets[i]) *slots[i] = InitMat(base.get(), sets[i]->*color);
    };
    build(block, env.blockMat, &ColorInfo::blockColor);
    build(hook, env.hookMat, &ColorInfo::hookColor);
    build(cube, env.cubeMat, &ColorInfo::cubeColor);
    build(balloon, env.balloonMat, &ColorInfo::balloonColor);
    build(spring, env.springMat, &ColorInfo::springColor);
    build(springStand, env.springStandMat, &ColorInfo::springStandColor);
    build(background, env.backgroundMat, &ColorInfo::backgroundColor);
    // Two sets only, so the bonus slot stays null; PunchSpringMat never reads it.
    build(punchSpring, env.punchSpringMat, &ColorInfo::punchSpringColor, 2);
    // Only the normal slot is filled, and PillarCenterMat returns it for every stage type.
    build(pillarCenter, env.pillarCenterMat, &ColorInfo::pillarCenterColor, 1);
    // Cars differ between sets by texture and not by tint, so they cannot go through build.
    MaterialPtr* cars[3] = {&car.normal, &car.crown, &car.bonus};
    for (int i = 0; i < 3; ++i) {
        if (!sets[i]) continue;
        auto m = env.carMat ? std::make_shared<platform::Material>(*env.carMat)
                            : std::make_shared<platform::Material>();
        if (sets[i]->carTex) m->SetTexture("_MainTex", sets[i]->carTex);
        *cars[i] = m;
    }
    // Copied, so changes to the rope material in use do not reach the asset.
    if (MaterialPtr current = CurrentRopeMat()) ropeMat = std::make_shared<platform::Material>(*current);
}

// Reads the first normal set whatever the level, so the rope does not follow normalIndex.
EnvironmentManager::MaterialPtr EnvironmentManager::CurrentRopeMat() const {
    const ColorInfo* first = GetColorInfo(ColorType::Normal, 0);
    return first && first->ropeMat ? first->ropeMat.shared() : nullptr;
}

// Falls back to Normal while no stage manager exists, so the getters work before stages do.
ColorType EnvironmentManager::NextType() const {
    auto* stages = StageManager::Instance();
    return stages ? stages->NextColorType() : ColorType::Normal;
}

EnvironmentManager::MaterialPtr EnvironmentManager::Pick(const Channel& c) const {
    switch (NextType()) {
        case ColorType::Rich:
            return c.crown;
        case ColorType::Bonus:
            return c.bonus;
        default:
            return c.normal;
    }
}

}  // namespace Vornik
