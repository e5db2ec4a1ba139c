/*
 * Runs one skin tile from binding to unlocking. Prepare ties it to a skin table entry, asks the
 * ball or pin manager whether that skin is unlocked, then builds the preview and picks the frame.
 * A click reaches the select action only on an unlocked tile; OnSelect and OnCancel then switch
 * the frame. The colour record is read on the first OnSelect and kept, and UnlockNewColor refuses
 * until it is there.
 */
#include "game/skin/CarItem.h"

#include "game/skin/PinSkinDataManager.h"
#include "game/skin/ShopSkin.h"
#include "game/skin/SkinDataManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

PLATFORM_COMPONENT(CarItem)

namespace {
// Without a manager the skin counts as locked.
bool IsUnlockedInManager(GroupType type, const std::string& key, const std::string& name) {
    if (IsBallGroup(type)) {
        auto* ball = SkinDataManager::Instance();
        return ball && ball->IsUnlocked(key, name);
    }
    auto* pin = PinSkinDataManager::Instance();
    return pin && pin->IsUnlocked(key, name);
}
}  // namespace

void CarItem::Fields(platform::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("selectedSign", selectedSign);
    v("unlockedSign", unlockedSign);
    v("lockedSign", lockedSign);
    v("selectedColor", selectedColor);
    v("unlockedColor", unlockedColor);
    v("lockedColor", lockedColor);
}

// Keeps a pointer to the info, not a copy, so the skin table must outlive the tile. A repeated
// call rebuilds the model but keeps the first holder and the first non-empty select action.
void CarItem::Prepare(const SkinInfo& info, GroupType type, SelectAction onSelect, platform::Transform* modelParent) {
    groupType = type;
    skinInfo = &info;
    myKey = UnlockKey(type, info.name);
    isUnlocked = IsUnlockedInManager(type, myKey, info.name);
    ChangeScale(glm::vec3(1.0f));
    Rotate(glm::vec3(0.0f));
    if (!modelTrans && modelParent) {
        modelTrans = platform::CreateObject(info.name + "Preview");
        modelTrans->transform().SetParent(modelParent, false);
    }
    // The model has to exist first: UpdateState turns the preview of a locked skin into a shadow.
    ShowSkin();
    UpdateState();
    if (!onSelectAction) onSelectAction = std::move(onSelect);
}

void CarItem::ShowSkin() {
    if (model) platform::Destroy(model.get());
    // Cleared before the early returns, so a skin without models leaves no reference to the
    // destroyed copy.
    model.reset();
    if (!skinInfo || skinInfo->skins.empty() || !modelTrans) return;
    platform::SceneObject* copy = platform::Instantiate(skinInfo->skins.front(), &modelTrans->transform());
    if (!copy) return;
    model = copy;
    auto* skin = copy->GetComponent<ShopSkin>();
    glm::vec3 base = skin ? skin->baseScale : glm::vec3(1.0f);
    copy->transform().SetLocalPosition(glm::vec3(0.0f));
    // With a base scale of 2 a ball comes out at 200 and a pin at 120; the pin is then shifted by
    // -0.5 * 2 * 60 = -60 in y.
    copy->transform().SetLocalScale(base * (IsBallGroup(groupType) ? kBallPreviewScale : kPinPreviewScale));
    // The slot leans towards the camera; the model turns about its own upright axis on it.
    modelTrans->transform().SetLocalEulerAngles(glm::vec3(kPreviewTilt, 0.0f, 0.0f));
    // A pin's model stands on its foot: lift it so it sits in the middle of the tile.
    if (dynamic_cast<ShopPin*>(skin))
        copy->transform().SetLocalPosition(glm::vec3(0.0f, -0.5f * base.y * kPinPreviewScale, 0.0f));
    // Added after the pin check, so that Preview finds a component to shade on a model that came
    // without one.
    if (!skin) skin = copy->AddComponent<ShopSkin>();
    skin->BecomeReplica();
}

ShopSkin* CarItem::Preview() const {
    return model ? model->GetComponent<ShopSkin>() : nullptr;
}

void CarItem::UpdateState() {
    if (isUnlocked) {
        ShowFrame(unlockedSign, unlockedColor);
    } else {
        if (ShopSkin* preview = Preview()) preview->BecomeShadow();
        ShowFrame(lockedSign, lockedColor);
    }
}

void CarItem::ShowFrame(const platform::Asset<platform::Sprite>& sprite, const glm::vec4& color) {
    if (buttonImage) {
        if (sprite) buttonImage->ChangeImage(sprite);
        buttonImage->ChangeColor(color);
        return;
    }
    // The tile's own image, found directly: tiles are coloured as soon as they are made.
    if (auto* image = gameObject()->GetComponent<platform::ui::Image>()) {
        if (sprite) image->sprite = sprite;
        image->color = color;
    }
}

void CarItem::PlayAnimation() {
    // The tile's own press: the face shrinks a little.
    if (buttonImage)
        buttonImage->ChangeScale(glm::vec3(1.0f), glm::vec3(0.95f), kPressDuration, [this] { OnClick(); });
    else
        OnClick();
}

void CarItem::OnClick() {
    ButtonParts::OnClick();
    if (isUnlocked && onSelectAction) onSelectAction(this);
}

void CarItem::OnSelect() {
    isSelected = true;
    ShowFrame(selectedSign, selectedColor);
    if (!MySkinSaveData && skinInfo) {
        if (IsBallGroup(groupType)) {
            if (auto* ball = SkinDataManager::Instance())
                MySkinSaveData = ball->LoadSkinSaveData(groupType, skinInfo->id, myKey, skinInfo->name);
        } else if (auto* pin = PinSkinDataManager::Instance()) {
            MySkinSaveData = pin->LoadSkinSaveData(groupType, skinInfo->id, myKey, skinInfo->name);
        }
    }
}

void CarItem::OnCancel() {
    isSelected = false;
    if (isUnlocked)
        ShowFrame(unlockedSign, unlockedColor);
    else
        ShowFrame(lockedSign, lockedColor);
}

// The flag changes only after the manager reports a new unlock, so a refused call leaves the tile
// and its preview as they were.
bool CarItem::Unlock() {
    if (isUnlocked || !skinInfo) return false;
    bool unlocked = false;
    if (IsBallGroup(groupType)) {
        if (auto* ball = SkinDataManager::Instance()) unlocked = ball->Unlock(myKey, skinInfo->name);
    } else if (auto* pin = PinSkinDataManager::Instance()) {
        unlocked = pin->Unlock(myKey, skinInfo->name);
    }
    if (!unlocked) return false;
    isUnlocked = true;
    OnSelect();
    if (buttonImage) buttonImage->ChangeScale(glm::vec3(1.0f), glm::vec3(1.3f), 0.6f);
    // The preview is still a shadow here. A textured skin gets a fresh copy, which was never
    // shaded; other kinds are switched back in place.
    ShopSkin* preview = Preview();
    if (preview && preview->matType == ShopSkin::MatType::Texture)
        ShowSkin();
    else if (preview)
        preview->BecomeNormal();
    return true;
}

// Takes the lowest locked index and tries no other if the manager refuses it. From the list {true,
// false, false}, successful calls return 1, then 2, then -1.
int CarItem::UnlockNewColor() {
    if (!MySkinSaveData || !skinInfo) return -2;
    for (size_t i = 0; i < MySkinSaveData->unlockList.size(); ++i) {
        if (MySkinSaveData->unlockList[i]) continue;
        std::optional<SkinSaveData> record;
        if (IsBallGroup(groupType)) {
            if (auto* ball = SkinDataManager::Instance())
                record = ball->UnlockNewColor(groupType, skinInfo->id, skinInfo->name, static_cast<int>(i));
        } else if (auto* pin = PinSkinDataManager::Instance()) {
            record = pin->UnlockNewColor(groupType, skinInfo->id, skinInfo->name, static_cast<int>(i));
        }
        if (!record) return -2;
        MySkinSaveData = record;
        return static_cast<int>(i);
    }
    return -1;
}

void CarItem::OnUpdate() {
    // The preview turns while the garage is shown.
    if (!model) return;
    // Unscaled time keeps it turning while game time is stopped; at 40 degrees per second a full
    // turn takes 9 seconds.
    turn += kTurnSpeed * platform::Time::UnscaledDeltaTime();
    if (turn >= 360.0f) turn -= 360.0f;
    model->transform().SetLocalEulerAngles(glm::vec3(0.0f, turn, 0.0f));
}

// The holder hangs under the studio's parent, not under the tile, so it has to be removed
// explicitly; the model is its child.
void CarItem::OnDestroy() {
    if (modelTrans) platform::Destroy(modelTrans.get());
}
