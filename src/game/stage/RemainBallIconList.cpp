/*
 * Lays out a centred row of ball icons, reveals them one by one and marks them as balls are used.
 * Prepare returns the old icons to the spawner, sets up hidden ones and starts the routine that
 * shows them; OnUse then relies on their order in dotList.
 */
#include "game/stage/RemainBallIconList.h"

#include "framework/placement/Spawner.h"
#include "game/stage/RemainBallIcon.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

PLATFORM_COMPONENT(RemainBallIconList)

void RemainBallIconList::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("remainBallIconSpawner", remainBallIconSpawner);
    v("spacing", spacing);
}

void RemainBallIconList::Prepare() {
    dotList.clear();
    remainShown = kBallCount;
    if (remainBallIconSpawner) remainBallIconSpawner->RemoveAll();
    // Centres the row on the anchor: two icons 110 apart stand at -55 and 55.
    float left = -spacing * (kBallCount - 1) / 2.0f;
    for (int i = 0; i < kBallCount && remainBallIconSpawner; ++i) {
        platform::SceneObject* obj = remainBallIconSpawner->Pop();
        auto* icon = obj ? obj->GetComponent<RemainBallIcon>() : nullptr;
        if (!icon) break;
        icon->MovePositionOnAnchor(glm::vec2(left + spacing * i, 0.0f));
        glm::vec3 local = icon->transform().localPosition();
        icon->transform().SetLocalPosition(glm::vec3(local.x, local.y, 0.0f));
        // Scale and rotation are set afresh, as a popped icon may carry values from earlier use.
        icon->ChangeScale(glm::vec3(1.0f));
        icon->Rotate(glm::vec3(0.0f));
        icon->Hide();
        dotList.emplace_back(icon);
    }
    StartRoutine(ShowIcons());
    if (auto* backdrop = gameObject()->GetComponent<platform::ui::Image>()) backdrop->SetEnabled(true);
}

platform::Routine RemainBallIconList::ShowIcons() {
    for (size_t i = 0; i < dotList.size(); ++i) {
        if (dotList[i]) dotList[i]->Show();
        co_await platform::Wait(kShowInterval);
    }
}

void RemainBallIconList::OnUse(int remainCount) {
    remainShown = remainCount;
    // The count left is also the index of the icon to darken: with two balls, the first use leaves
    // 1 and darkens the right icon, the second leaves 0 and darkens the left. Counts outside the
    // list darken nothing.
    if (remainCount >= 0 && remainCount < static_cast<int>(dotList.size()) && dotList[remainCount])
        dotList[remainCount]->Used();
}
