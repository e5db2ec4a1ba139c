/*
 * Toggles a settings menu and turns its own icon along with it. A click goes through ChangeMode,
 * which flips isShown and calls Show or Hide. If a window is set, it is scaled in and out;
 * otherwise the buttons gathered in OnCreate slide between the origin and their places.
 */
#include "ui/settings/SettingIcon.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(SettingIcon)

namespace {
std::vector<platform::Ref<ButtonParts>> ButtonsBelow(platform::SceneObject* parent) {
    std::vector<platform::Ref<ButtonParts>> out;
    if (!parent) return out;
    for (ButtonParts* b : parent->GetComponentsInChildren<ButtonParts>(true))
        if (b->gameObject() != parent) out.emplace_back(b);
    return out;
}
const platform::AnimationCurve& CurveOf(const platform::Asset<platform::AnimationCurve>& curve) {
    static const platform::AnimationCurve linear = platform::AnimationCurve::Linear(0, 0, 1, 1);
    return curve ? *curve : linear;
}
}  // namespace

void SettingIcon::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("iconListParent", iconListParent);
    v("languageParent", languageParent);
    v("window", window);
}

void SettingIcon::OnCreate() {
    ImageParts::OnCreate();
    iconList = ButtonsBelow(iconListParent.get());
    if (languageParent) iconList2 = ButtonsBelow(languageParent.get());
}

void SettingIcon::OnActivate() {
    ImageParts::OnActivate();
    if (window) return;
    for (auto& b : iconList)
        if (b) b->Hide();
}

void SettingIcon::OnPointerClick(const platform::ui::PointerEventData&) {
    OnClick();
}

void SettingIcon::ChangeMode() {
    isShown = !isShown;
    if (isShown)
        Show();
    else
        Hide();
}

void SettingIcon::Turn(float angle) {
    Rotate(CurveOf(rotationCurve), angle, kTurnDuration);
}

void SettingIcon::Show() {
    Turn(kOpenAngle);
    if (window) {
        // Must come before the scaling, because UiTween starts nothing on an inactive object.
        window->Activate();
        window->Show();
        // Grows from 0 to 1.1 in 0.25 s, then settles at 1 in 0.1 s. The captured reference is
        // checked because the window may be gone by then.
        window->ChangeScale(glm::vec3(0.0f), glm::vec3(1.1f), 0.25f, [w = platform::Ref<ImageParts>(window)] {
            if (w) w->ChangeScale(glm::vec3(1.0f), 0.1f);
        });
        window->UpdateRaycastTarget(true);
        return;
    }
    for (size_t i = 0; i < iconList.size(); ++i) {
        if (!iconList[i]) continue;
        // The index is raised by one to keep clear of the origin: the first button goes to -100,
        // the second to -200.
        iconList[i]->MovePosition(CurveOf(iconList[i]->movementCurve), {0.0f, -kButtonSpacing * (i + 1)},
                                  kTurnDuration);
        iconList[i]->Show();
    }
    for (size_t i = 0; i < iconList2.size(); ++i) {
        if (!iconList2[i]) continue;
        // No offset in this list: its buttons go to 0, -130, -260 and so on.
        iconList2[i]->MovePosition(CurveOf(iconList2[i]->movementCurve), {0.0f, -kSecondButtonSpacing * i},
                                   kTurnDuration);
        iconList2[i]->Show();
    }
}

void SettingIcon::Hide() {
    Turn(0.0f);
    if (window) {
        // Swells to 1.1, shrinks to 0 and only then hides. Reopening in between replaces the scale
        // tween, so the pending Hide is dropped with it.
        window->ChangeScale(glm::vec3(1.0f), glm::vec3(1.1f), 0.1f, [w = platform::Ref<ImageParts>(window)] {
            if (w)
                w->ChangeScale(glm::vec3(0.0f), 0.2f, [w] {
                    if (w) w->Hide();
                });
        });
        return;
    }
    auto slideBack = [](std::vector<platform::Ref<ButtonParts>>& list) {
        for (auto& b : list) {
            if (!b) continue;
            platform::Ref<ButtonParts> button = b;
            // Each button is hidden on arrival, not before, so the slide back stays visible.
            b->MovePosition(CurveOf(b->movementCurve), {0.0f, 0.0f}, kTurnDuration, [button] {
                if (button) button->Hide();
            });
        }
    };
    slideBack(iconList);
    slideBack(iconList2);
}

}  // namespace Vornik
