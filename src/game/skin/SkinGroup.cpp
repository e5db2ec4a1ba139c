/*
 * Builds one garage page and runs its random unlock. Prepare creates the preview studio first,
 * then gives each table entry a tile on the canvas and a matching slot in the studio, so the 3D
 * preview lines up with its tile. The queries and the roulette work on the tile list that Prepare
 * fills. RandomUnlock runs across many frames, highlights one locked tile at a time and reports
 * the tile it unlocked through the callback.
 */
#include "game/skin/SkinGroup.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "game/skin/PreviewStudio.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "framework/vibration/VornikVibration.h"

PLATFORM_COMPONENT(SkinGroup)

void SkinGroup::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("tileTemplate", tileTemplate);
    v("tileParent", tileParent);
    v("previewImage", previewImage);
    v("columns", columns);
    v("cellSize", cellSize);
    v("gridSize", gridSize);
    v("previewZoom", previewZoom);
}

glm::vec2 SkinGroup::CellPosition(int index) const {
    // Cells fill row by row from the top left, measured from the grid's centre. With 3 columns,
    // 310 cells and a 1260 high grid, index 0 lies at (-310, 475) and index 4 at (0, 165). At
    // least one column is assumed, so the division is valid.
    int cols = std::max(columns, 1);
    int col = index % cols, row = index / cols;
    return {(static_cast<float>(col) - 0.5f * static_cast<float>(cols - 1)) * cellSize.x,
            0.5f * gridSize.y - (static_cast<float>(row) + 0.5f) * cellSize.y};
}

void SkinGroup::Prepare(const SkinTable& table, SkinGroupType type, CarItem::SelectAction onSelect, int pageIndex) {
    skinGroupType = type;
    groupType = table.groupType;
    ChangeScale(glm::vec3(1.0f));
    Rotate(glm::vec3(0.0f));

    // The studio: an orthographic camera over the page's grid, drawing only the previews' layer.
    platform::ui::RawImage* raw =
        previewImage ? previewImage->gameObject()->GetComponent<platform::ui::RawImage>() : nullptr;
    // The camera height is the grid height in studio units: 1260 / 1.6 = 787.5. The texture has
    // one pixel per canvas unit, so a slot at cell / previewZoom appears at its tile's place.
    PreviewStudio made = PreviewStudio::Make("PreviewStudio" + std::to_string(pageIndex), pageIndex,
                                             glm::ivec2(gridSize), gridSize.y / previewZoom, raw);
    studio = made.root;
    studioCamera = made.camera;
    previewTexture = made.texture;

    carItemList.clear();
    platform::Transform* parent = tileParent ? &tileParent->gameObject()->transform() : &transform();
    for (size_t i = 0; i < table.skinList.size(); ++i) {
        platform::SceneObject* tileObj = platform::Instantiate(tileTemplate, parent);
        // A skipped entry leaves its cell empty, since positions follow the table index and not
        // the tile count.
        if (!tileObj) continue;
        auto* item = tileObj->GetComponent<CarItem>();
        if (!item) continue;
        glm::vec2 cell = CellPosition(static_cast<int>(i));
        item->MovePositionOnAnchor(cell);
        platform::SceneObject* slot = platform::CreateObject("Slot" + std::to_string(i));
        slot->transform().SetParent(&studio->transform(), false);
        slot->transform().SetLocalPosition(glm::vec3(cell / previewZoom, 0.0f));
        item->Prepare(table.skinList[i], table.groupType, onSelect, &slot->transform());
        carItemList.emplace_back(item);
    }
    // The studio stays off until SkinGroupList::Show turns the previews on.
    SetPreviewActive(false);
}

void SkinGroup::SetPreviewActive(bool active) {
    if (studio) studio->SetActive(active);
}

void SkinGroup::OnDestroy() {
    if (studio) platform::Destroy(studio.get());
}

bool SkinGroup::CanRandomUnlock() const {
    return std::any_of(carItemList.begin(), carItemList.end(), [](const auto& item) { return item && !item->IsUnlocked(); });
}

int SkinGroup::GetTotalUnlockedAmount() const {
    return static_cast<int>(
        std::count_if(carItemList.begin(), carItemList.end(), [](const auto& item) { return item && item->IsUnlocked(); }));
}

CarItem* SkinGroup::GetCarItem(int skinId) const {
    for (const auto& item : carItemList)
        if (item && item->MySkinInfo() && item->MySkinInfo()->id == skinId) return item.get();
    return nullptr;
}

// Gives each tile a random key and sorts by the keys alone; tiles with equal keys keep their
// order.
void SkinGroup::Shuffle(std::vector<CarItem*>& list, std::mt19937& random) {
    std::uniform_real_distribution<float> key(0.0f, 1.0f);
    std::vector<std::pair<float, CarItem*>> keyed;
    for (CarItem* item : list) keyed.emplace_back(key(random), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

// The routine keeps `random` by reference across its waits, so the caller's engine must outlive
// it.
platform::Routine SkinGroup::RandomUnlock(std::function<void(CarItem*)> onSuccess, std::mt19937& random) {
    std::vector<CarItem*> locked;
    for (const auto& item : carItemList)
        if (item && !item->IsUnlocked()) locked.push_back(item.get());
    const int max = static_cast<int>(locked.size());
    // Nothing to unlock; this also keeps the modulo by max below from dividing by zero.
    if (max == 0) co_return;
    const int steps = std::uniform_int_distribution<int>(18, 20)(random);
    lastSteps = steps;
    co_await platform::NextFrame();
    Shuffle(locked, random);
    CarItem* previous = nullptr;
    for (int n = 0; n < steps; ++n) {
        if (previous) previous->OnCancel();
        int i = n % max;
        locked[static_cast<size_t>(i)]->OnSelect();
        previous = locked[static_cast<size_t>(i)];
        // At the start of each later lap the order is drawn anew. The highlighted tile is
        // remembered by pointer, so the next OnCancel still reaches it after the shuffle.
        if (n > 0 && i == 0) Shuffle(locked, random);
        // The highlight stays longer as the roulette slows down.
        float rate = static_cast<float>(n) / static_cast<float>(steps);
        // With 20 steps, steps 0-7 last 4 frames each, 8-11 last 5, 12-15 last 6 and 16-19 last 9,
        // which makes 112 frames.
        int frames = rate < 0.4f ? 4 : rate < 0.6f ? 5 : rate < 0.8f ? 6 : 9;
        for (int f = 0; f < frames; ++f) co_await platform::NextFrame();
    }
    if (previous) previous->OnCancel();
    lastOrder = locked;
    // The winner is the next tile in the final order: with 19 steps over 5 tiles the last
    // highlight is index 18 % 5 = 3 and the pick is 19 % 5 = 4.
    CarItem* picked = locked[static_cast<size_t>(steps % max)];
    picked->OnSelect();
    // When the unlock is refused, neither the callback nor the vibration follows.
    if (!picked->Unlock()) co_return;
    if (onSuccess) onSuccess(picked);
    if (auto* vibration = Vornik::VornikVibration::Instance()) vibration->MediumVibrate();
}
