#include "game/reward/BoxUI.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RawImage.h"

PLATFORM_COMPONENT(BoxUI)

namespace {
// One studio slot per user of PreviewStudio: the garage pages take 0..3, the rooms 10 and 11.
constexpr int kStudioSlot = 12;
constexpr float kViewHeight = 3.6f;
constexpr float kTurnSeconds = 0.5f;
}  // namespace

void BoxUI::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("boxText", boxText);
    v("boxObj", boxObj);
    v("boxTemplate", boxTemplate);
    v("boxView", boxView);
}

void BoxUI::OnDestroy() {
    if (studio.root) platform::Destroy(studio.root.get());
}

void BoxUI::MakeSet() {
    if (studio.root || !boxTemplate) return;
    auto* raw = boxView ? boxView->gameObject()->GetComponent<platform::ui::RawImage>() : nullptr;
    studio = PreviewStudio::Make("BoxUISet", kStudioSlot, {256, 256}, kViewHeight, raw);
    // Seen a little from above; the model stands on its base, lowered so box and bow are in view.
    platform::SceneObject* holder = platform::CreateObject("BoxHolder");
    holder->transform().SetParent(&studio.root->transform(), false);
    holder->transform().SetLocalPosition({0.0f, -1.4f, 0.0f});
    holder->transform().SetLocalEulerAngles({15.0f, 0.0f, 0.0f});
    platform::SceneObject* box = platform::Instantiate(boxTemplate, &holder->transform());
    if (!box) return;
    if (!boxObj) boxObj = box->GetComponent<Vornik::MapObject>();
}

void BoxUI::Show() {
    MakeSet();
    studio.SetActive(true);
    if (boxText) boxText->Show();
    if (!boxObj) return;
    boxObj->Activate();
    boxObj->UpdateLocalRotation(glm::vec3(0.0f), glm::vec3(0.0f, 180.0f, 0.0f), kTurnSeconds, nullptr);
}

void BoxUI::Hide() {
    if (boxText) boxText->Hide();
    if (boxObj) {
        if (!boxObj->gameObject()->activeSelf()) boxObj->Activate();
        boxObj->Deactivate();
    }
    studio.SetActive(false);
}
