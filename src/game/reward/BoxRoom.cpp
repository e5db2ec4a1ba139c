/*
 * Runs the lucky box offer from its 3D set to the exit into level clear. Activate builds the set
 * once, resets it and starts OpeningShow, which brings in the box and then the buttons on a timer.
 * From there a rewarded video leads through OpenBox and OpenSequence to the OK button, while
 * declining skips straight to ToLevelClear. The flags opened and leaving keep each of these steps
 * from running twice in one showing.
 */
#include "game/reward/BoxRoom.h"

#include "framework/lifecycle/GameManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/reward/LevelClearPanel.h"
#include "game/reward/VornikAdManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/ui/RawImage.h"
#include "sdk/ads/AdManager.h"

PLATFORM_COMPONENT(BoxRoom)

namespace {
// Each PreviewStudio user needs a slot of its own; ChestRoomWindow uses 11 and BoxUI uses 12.
constexpr int kStudioSlot = 10;
constexpr float kViewHeight = 16.0f;
}  // namespace

void BoxRoom::Fields(platform::FieldVisitor& v) {
    v("boxTemplate", boxTemplate);
    v("okButton", okButton);
    v("openButton", openButton);
    v("noThanksButton", noThanksButton);
    v("background", background);
    v("roomView", roomView);
    v("glow", glow);
}

void BoxRoom::OnCreate() {
    // The listeners hold a Ref and test it, so a call that comes after the room is destroyed does
    // nothing.
    platform::Ref<BoxRoom> self(this);
    if (openButton) openButton->onClick.Add([self] { if (self) self->OnTapOpenButton(); });
    if (okButton) okButton->onClick.Add([self] { if (self) self->OnTapOKButton(); });
    if (noThanksButton) noThanksButton->onClick.Add([self] { if (self) self->OnTapNoThanksButton(); });
}

// PreviewStudio::Make is given no parent, so the room destroys the set itself. The root is null if
// the room was never activated.
void BoxRoom::OnDestroy() {
    if (studio.root) platform::Destroy(studio.root.get());
}

void BoxRoom::Activate() {
    gameObject()->SetActive(true);
    // Built on the first activation and reused later. The box gets its camera, shaker and glow
    // here because the camera exists only once the studio is made.
    if (!studio.root) {
        auto* raw = roomView ? roomView->gameObject()->GetComponent<platform::ui::RawImage>() : nullptr;
        studio = PreviewStudio::Make("BoxRoomSet", kStudioSlot, {1080, 1920}, kViewHeight, raw);
        platform::SceneObject* box = platform::Instantiate(boxTemplate, &studio.root->transform());
        emptyBox = box ? box->GetComponent<EmptyBox>() : nullptr;
        if (emptyBox) {
            emptyBox->targetCamera = studio.camera;
            auto* shake = studio.camera->gameObject()->AddComponent<Vornik::Shake>();
            shake->targetCamera = studio.camera;
            emptyBox->cameraShaker = shake;
            emptyBox->backGlow = glow;
        }
    }
    studio.SetActive(true);
    // Back to the starting state, since a reused set still holds whatever the last showing left
    // on.
    if (emptyBox) emptyBox->gameObject()->SetActive(false);
    if (glow) glow->Hide();
    for (auto* button : {okButton.get(), openButton.get(), noThanksButton.get()})
        if (button) button->Deactivate();
    opened = leaving = false;
    // An opening still running from an earlier activation would bring up the buttons at the wrong
    // time.
    if (opening) StopRoutine(opening);
    opening = StartRoutine(OpeningShow());
}

void BoxRoom::Deactivate() {
    studio.SetActive(false);
    gameObject()->SetActive(false);
}

// The box comes at 0.6 s, the open button at 2.1 s and the decline button at 3.1 s, so opening is
// offered a second before declining.
platform::Routine BoxRoom::OpeningShow() {
    co_await platform::Wait(0.6f);
    if (background) background->ChangeColor(glm::vec4(0.0f), glm::vec4(0, 0, 0, 0.5f), 0.5f);
    if (emptyBox) emptyBox->ShowOpening();
    co_await platform::Wait(1.5f);
    if (openButton) openButton->Activate();
    co_await platform::Wait(1.0f);
    if (noThanksButton) noThanksButton->Activate();
}

// The box opens only from the reward callback. On an ad error nothing changes, so the buttons stay
// and the player can try again or decline.
void BoxRoom::OnTapOpenButton() {
    if (opened || leaving) return;
    platform::Ref<BoxRoom> self(this);
    Mabble::AdManager::Instance().ShowRewardBasedVideoWithKey(
        VornikAdManager::GetOpenBoxKey(),
        [self](Mabble::AdReward) {
            if (self) self->OpenBox();
        },
        [](Mabble::AdManager::Error) {});
}

void BoxRoom::OpenBox() {
    if (opened) return;
    opened = true;
    // A tap between 2.1 s and 3.1 s leaves the opening still waiting; unless stopped, it would
    // bring the decline button back after it is hidden below.
    if (opening) StopRoutine(opening);
    opening = {};
    if (openButton) openButton->Deactivate();
    if (noThanksButton) noThanksButton->Deactivate();
    StartRoutine(OpenSequence());
}

platform::Routine BoxRoom::OpenSequence() {
    if (emptyBox) emptyBox->StopOpening();
    if (background) background->ChangeColor(glm::vec4(0, 0, 0, 0.7f), 1.0f);
    if (emptyBox) {
        platform::Routine open = emptyBox->Open();
        co_await open;
    }
    // Read after Open has finished; the trace gets -1 when there is no box or no prize.
    const SkinInfo* prize = emptyBox ? emptyBox->Prize() : nullptr;
    platform::Trace::Write("lucky_box", {{"action", "open"}, {"skin", prize ? prize->id : -1}});
    co_await platform::Wait(1.0f);
    if (okButton) okButton->Activate();
    // Runs in the same step as showing the OK button, with no wait between, so the interstitial is
    // already skipped when OK can be tapped.
    auto* panels = Vornik::PanelSwitcher::Instance();
    if (auto* clear = panels ? panels->GetPanel<LevelClearPanel>(Vornik::PanelType::LevelClear) : nullptr)
        clear->SkipInterstitial();
}

void BoxRoom::ToLevelClear() {
    // A second tap on OK or decline must not run LevelClear again.
    if (leaving) return;
    leaving = true;
    if (auto* panels = Vornik::PanelSwitcher::Instance()) panels->SwitchEvent(Vornik::PanelType::Game);
    if (auto* game = Vornik::GameManager::Instance()) game->LevelClear();
}

void BoxRoom::OnTapOKButton() {
    ToLevelClear();
}

void BoxRoom::OnTapNoThanksButton() {
    // Once the box is open, the OK button is the way out and a late decline is ignored.
    if (opened) return;
    platform::Trace::Write("lucky_box", {{"action", "decline"}, {"skin", -1}});
    ToLevelClear();
}
