/*
 * Builds and centres the row of stage dots and fills them as stages are cleared. Prepare must run
 * first: it rebuilds dotList, and OnClear and IsFilled then index that list from the left. Both
 * accept an index out of range, doing nothing or returning false.
 */
#include "game/stage/StageIconList.h"

#include "framework/placement/Spawner.h"
#include "game/stage/StageIcon.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(StageIconList)

void StageIconList::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("stageIconSpawner", stageIconSpawner);
    v("crownIcon", crownIcon);
    v("spacing", spacing);
}

void StageIconList::Prepare(int maxCount) {
    dotList.clear();
    // A level built again in the same scene reuses the dots of the one before.
    if (stageIconSpawner) stageIconSpawner->RemoveAll();
    // The crown stands for the last stage, so maxCount 5 spawns 4 dots; a failed spawn ends the
    // loop and the row is just shorter.
    for (int i = 0; i + 1 < maxCount && stageIconSpawner; ++i) {
        platform::SceneObject* obj = stageIconSpawner->Pop();
        auto* icon = obj ? obj->GetComponent<StageIcon>() : nullptr;
        if (!icon) break;
        glm::vec3 local = icon->transform().localPosition();
        icon->transform().SetLocalPosition(glm::vec3(local.x, local.y, 0.0f));
        icon->ChangeScale(glm::vec3(1.0f));
        icon->Rotate(glm::vec3(0.0f));
        icon->Init();
        dotList.emplace_back(icon);
    }
    if (crownIcon) {
        crownIcon->Init();
        crownIcon->transform().SetParent(&transform(), false);
        dotList.emplace_back(crownIcon.get());
    }
    LayOut();
}

void StageIconList::LayOut() {
    // Five dots spaced 100 apart start at -200 and end at 200; a single dot lands on 0.
    float left = -spacing * static_cast<float>(DotCount() - 1) / 2.0f;
    for (int i = 0; i < DotCount(); ++i)
        if (StageIcon* icon = dotList[i].get()) icon->MovePositionOnAnchor(glm::vec2(left + spacing * i, 0.0f));
}

void StageIconList::OnClear(int index) {
    if (index < 0 || index >= DotCount() || !dotList[index]) return;
    if (auto& inner = dotList[index]->innerIcon) inner->Show();
}

bool StageIconList::IsFilled(int index) const {
    return index >= 0 && index < DotCount() && dotList[index] && dotList[index]->IsCleared();
}
