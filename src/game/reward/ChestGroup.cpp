/*
 * Lays out the chest grid and plays the room's opening. Prepare pairs each tap area with a 3D
 * model and must run before the other methods, which walk itemList. ShuffleAllChest then shows the
 * prize in one chest, closes it, drops all the chests in one after another and ends in
 * StartWaiting.
 */
#include "game/reward/ChestGroup.h"

#include <algorithm>
#include <random>

#include "game/skin/ShopSkin.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(ChestGroup)

void ChestGroup::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("itemTemplate", itemTemplate);
    v("chestTemplate", chestTemplate);
    v("guardImage", guardImage);
    v("cellSize", cellSize);
    v("worldPerCanvas", worldPerCanvas);
}

void ChestGroup::Prepare(ChestItem::TapAction onTapItem, platform::Transform* set) {
    // The grid is laid out once; later calls, even with another set, change nothing.
    if (prepared) return;
    prepared = true;
    for (int i = 0; i < MaxItemCount; ++i) {
        // Row by row from the top left, centred on the middle cell: with 300-unit cells, i = 0
        // gives (-300, 300) and i = 5 gives (300, 0).
        glm::vec2 cell{(static_cast<float>(i % 3) - 1.0f) * cellSize.x, (1.0f - static_cast<float>(i / 3)) * cellSize.y};
        platform::SceneObject* tile = platform::Instantiate(itemTemplate, &transform());
        auto* item = tile ? tile->GetComponent<ChestItem>() : nullptr;
        // A tile without a ChestItem is left out, so itemList can be shorter than MaxItemCount.
        if (!item) continue;
        item->MovePositionOnAnchor(cell);
        Chest* chest = nullptr;
        if (set) {
            platform::SceneObject* model = platform::Instantiate(chestTemplate, set);
            if (model) {
                // The same cell in set units, lowered by 0.4: (-300, 300) at 0.01 becomes (-3,
                // 2.6).
                model->transform().SetLocalPosition(glm::vec3(cell * worldPerCanvas, 0.0f) +
                                                    glm::vec3(0.0f, -0.4f, 0.0f));
                chest = model->GetComponent<Chest>();
            }
        }
        item->Prepare(onTapItem, chest);
        itemList.emplace_back(item);
    }
}

bool ChestGroup::IsOpenedAll() const {
    // A lost item counts as not opened; an empty list counts as all opened.
    return std::all_of(itemList.begin(), itemList.end(), [](const auto& item) { return item && item->Opened(); });
}

void ChestGroup::StartWaiting() {
    for (auto& item : itemList)
        if (item && item->ChestModel()) item->ChestModel()->StartWait();
}

platform::Routine ChestGroup::ShuffleAllChest(platform::Asset<platform::Template> prize, GroupType type) {
    if (guardImage) guardImage->Activate();
    // The seed depends only on the item count, so the same count gives the same peek chest and
    // drop order on every run.
    std::mt19937 random{static_cast<unsigned>(itemList.size()) * 7919u};
    int shown = std::uniform_int_distribution<int>(0, MaxItemCount - 1)(random);
    // An index past a shortened list means no peek, and the drop-in follows directly.
    Chest* chest = shown < static_cast<int>(itemList.size()) ? itemList[static_cast<size_t>(shown)]->ChestModel() : nullptr;
    platform::Ref<platform::SceneObject> peek;
    if (chest) {
        // The prize shows in one chest...
        platform::Routine open = chest->Open(0.1f);
        co_await open;
        if (prize && chest->Inside()) {
            peek = platform::Instantiate(prize, chest->Inside());
            if (peek) {
                auto* look = peek->GetComponent<ShopSkin>();
                // A prize without ShopSkin has no base scale of its own, so 1 is used; the
                // component is then added below because BecomeReplica needs it.
                glm::vec3 base = look ? look->baseScale : glm::vec3(1.0f);
                peek->transform().SetLocalScale(base * (IsBallGroup(type) ? 1.0f : 0.6f));
                peek->transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
                if (!look) look = peek->AddComponent<ShopSkin>();
                look->BecomeReplica();
            }
        }
        co_await platform::Wait(1.5f);
        // ...then goes back in, and the chests drop in again.
        if (peek) platform::Destroy(peek.get());
        platform::Routine close = chest->Close(0.2f);
        co_await close;
    }
    // Shuffles indices rather than itemList, whose order ChestRoomWindow uses for the index it
    // traces.
    std::vector<size_t> order(itemList.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (size_t i : order) {
        if (Chest* c = itemList[i]->ChestModel()) c->SetUp();
        co_await platform::Wait(0.08f);
    }
    // The last chest needs about half a second to settle. StartWaiting must come after that,
    // because StartWait takes the current position as the place to bob around.
    co_await platform::Wait(0.6f);
    if (guardImage) guardImage->Deactivate();
    co_await platform::Wait(0.2f);
    StartWaiting();
}
