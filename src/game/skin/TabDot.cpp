/*
 * Builds a centred row of dots from a template and colours them by the shown index. Prepare has to
 * run before UpdateState, which finds no dots to colour until then.
 */
#include "game/skin/TabDot.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(TabDot)

void TabDot::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("dotTemplate", dotTemplate);
    v("spacing", spacing);
}

void TabDot::Prepare(int count) {
    dotList.clear();
    for (int i = 0; i < count; ++i) {
        platform::SceneObject* obj = platform::Instantiate(dotTemplate, &transform());
        auto* dot = obj ? obj->GetComponent<Vornik::ImageParts>() : nullptr;
        if (!dot) continue;
        dot->ChangeScale(glm::vec3(1.0f));
        dot->Rotate(glm::vec3(0.0f));
        // Centres the row on the anchor: 4 dots at a spacing of 50 get the x offsets -75, -25, 25
        // and 75.
        dot->MovePositionOnAnchor({(static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * spacing, 0.0f});
        dotList.emplace_back(dot);
    }
}

void TabDot::UpdateState(int idx) {
    for (size_t i = 0; i < dotList.size(); ++i)
        if (dotList[i]) dotList[i]->ChangeColor(static_cast<int>(i) == idx ? kShown : kOther);
}
