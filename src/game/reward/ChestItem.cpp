/*
 * Turns a tap into a request and shows what the chest held. OnClick only passes the item to the
 * action given in Prepare; the receiver decides on the contents and calls one of the two OpenChest
 * forms. Both mark the chest opened at once, start the lid and let a model rise from inside it
 * while the lid still moves. The coin form also books the money.
 */
#include "game/reward/ChestItem.h"

#include "framework/manager/MoneyManager.h"
#include "framework/vibration/VornikVibration.h"
#include "game/reward/GetCoinEffect.h"
#include "game/skin/ShopSkin.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

PLATFORM_COMPONENT(ChestItem)

void ChestItem::Fields(platform::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("coinAmountText", coinAmountText);
    v("coinEffect", coinEffect);
    v("coinModel", coinModel);
}

// Puts the item back to unopened. The model may be null; the item then still opens, with nothing
// rising.
void ChestItem::Prepare(TapAction action, Chest* model) {
    ChangeScale(glm::vec3(1.0f));
    Rotate(glm::vec3(0.0f));
    onTap = std::move(action);
    chest = model;
    opened = false;
    if (coinAmountText) coinAmountText->Hide();
}

void ChestItem::OnClick() {
    ButtonParts::OnClick();
    // The tap bounce plays even if the receiver then refuses to open the chest, for instance for
    // want of a key.
    if (opened) return;
    ChangeScale(glm::vec3(1.0f), glm::vec3(1.1f), 0.15f);
    if (onTap) onTap(this);
}

platform::Routine ChestItem::Rise(platform::SceneObject* prize, float height) {
    // The prize may be destroyed while it rises; the Ref then tests false and the loop ends
    // without touching it.
    platform::Ref<platform::SceneObject> ref(prize);
    glm::vec3 from = prize->transform().localPosition();
    const float duration = 0.5f;
    for (float t = 0.0f; t < duration && ref; t += platform::Time::DeltaTime()) {
        float rate = t / duration;
        // Ease-out, local to the chest's inside: with height 1.2, half the time gives 0.9.
        ref->transform().SetLocalPosition(from + glm::vec3(0.0f, height * (1.0f - (1.0f - rate) * (1.0f - rate)), 0.0f));
        co_await platform::NextFrame();
    }
    if (ref) ref->transform().SetLocalPosition(from + glm::vec3(0.0f, height, 0.0f));
}

void ChestItem::OpenChest(int amount, float duration) {
    // Set before any animation, so further taps are ignored and IsOpenedAll counts this chest
    // straight away.
    opened = true;
    if (chest) StartRoutine(chest->Open(duration));
    if (coinAmountText) {
        coinAmountText->UpdateText("+" + std::to_string(amount));
        coinAmountText->Show();
    }
    // 50 coins still give the small effect of 10; 60 give 25.
    if (coinEffect) coinEffect->PlayEffect(amount > 50 ? 25 : 10);
    // Booked for the view only; ChestRoomWindow saves the earnings when the player leaves.
    if (auto* money = Vornik::MoneyManager::Instance()) money->EarnOnView(amount);
    if (auto* vibration = Vornik::VornikVibration::Instance()) vibration->MediumVibrate();
    ChangeScale(glm::vec3(1.0f), glm::vec3(1.1f), 0.13f);
    if (coinModel && chest && chest->Inside()) {
        risen = platform::Instantiate(coinModel, chest->Inside());
        if (risen) StartRoutine(Rise(risen.get(), 1.2f));
    }
}

void ChestItem::OpenChest(GroupType type, const platform::Asset<platform::Template>& skin, float duration) {
    opened = true;
    if (chest) StartRoutine(chest->Open(duration));
    ChangeScale(glm::vec3(1.0f), glm::vec3(1.1f), 0.13f);
    // Without a skin or a place to rise from, the chest just opens. Unlocking the skin is the
    // caller's work, so nothing is lost.
    if (!skin || !chest || !chest->Inside()) return;
    risen = platform::Instantiate(skin, chest->Inside());
    if (!risen) return;
    auto* look = risen->GetComponent<ShopSkin>();
    glm::vec3 base = look ? look->baseScale : glm::vec3(1.0f);
    // The chest set is in world units: a pin stands a little taller than the chest, a ball fills it.
    risen->transform().SetLocalScale(base * (IsBallGroup(type) ? 1.0f : 0.6f));
    risen->transform().SetLocalEulerAngles({-30.0f, 0.0f, 0.0f});
    // Added when the model lacks one, since BecomeReplica is called on every risen copy.
    if (!look) look = risen->AddComponent<ShopSkin>();
    look->BecomeReplica();
    StartRoutine(Rise(risen.get(), 1.0f));
}
