// The model under a map object: shown, hidden and retextured as one.
#include <gtest/gtest.h>

#include "framework/environment/MapModel.h"
#include "framework/placement/MapObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The fixture adds nothing to EngineTest. Its test builds a small tree, a box with the map object,
// a model under it and a lid under the model, and checks that a single component on the model
// finds these pieces and switches them together.
class MapModelTest : public EngineTest {};

TEST_F(MapModelTest, HidingTakesEveryRendererAndTheColliderAwayAndRetexturingLeavesTheSharedMaterial) {
    auto shared = std::make_shared<Material>();
    auto* parent = CreateObject("Box");
    auto* mapObject = parent->AddComponent<Vornik::MapObject>();
    auto* model = CreateObject("Model");
    model->transform().SetParent(&parent->transform());
    auto* body = model->AddComponent<MeshRenderer>();
    body->SetSharedMaterial(shared);
    auto* lid = CreateObject("Lid");
    lid->transform().SetParent(&model->transform());
    auto* lidRenderer = lid->AddComponent<MeshRenderer>();
    lidRenderer->SetSharedMaterial(shared);
    auto* collider = lid->AddComponent<BoxCollider>();
    // Added last, when the tree is complete. The map object sits above the model and the collider
    // below it on the lid, so the component has to look both ways.
    auto* mapModel = model->AddComponent<Vornik::MapModel>();

    EXPECT_EQ(mapModel->MapObj(), mapObject);
    EXPECT_EQ(mapModel->MyCollider(), collider);
    EXPECT_EQ(mapModel->MyRendererList().size(), 2u);
    mapModel->Hide();
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(lidRenderer->enabled());
    EXPECT_FALSE(collider->enabled());
    mapModel->Show();
    EXPECT_TRUE(body->enabled() && lidRenderer->enabled() && collider->enabled());
    mapModel->UpdateTriggerState(true);
    EXPECT_TRUE(collider->isTrigger());

    auto texture = std::make_shared<Texture>(std::make_shared<Image>(2, 2));
    mapModel->UpdateMaterialTexture(texture);
    // Both renderers began with the same material. The body must end up with one of its own,
    // because setting the texture on the shared one would retexture the lid and whatever else uses
    // it.
    EXPECT_EQ(body->GetSharedMaterial(0)->mainTexture(), texture.get());
    EXPECT_EQ(shared->mainTexture(), nullptr) << "the shared material keeps its texture";
    EXPECT_EQ(lidRenderer->GetSharedMaterial(0)->mainTexture(), nullptr) << "only the first renderer changes";
}

}  // namespace
