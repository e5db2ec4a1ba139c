/*
 * Builds an off-stage camera that draws models into a texture, and hands that same texture to the
 * image that shows it.
 */
#include "game/skin/PreviewStudio.h"

#include "platform/core/Layers.h"
#include "platform/core/Template.h"

namespace {
constexpr float kStudioDepth = -20000.0f;
constexpr float kStudioSpacing = 4000.0f;
}  // namespace

PreviewStudio PreviewStudio::Make(const std::string& name, int slot, glm::ivec2 pixels, float viewHeight,
                                  platform::ui::RawImage* shownBy) {
    PreviewStudio studio;
    int layer = platform::Layers::NameToLayer("UIObj");
    studio.root = platform::CreateObject(name);
    // Each slot needs its own number: slot 2 sits at -20000 - 2 * 4000 = -28000, and views less
    // than 4000 high don't overlap.
    studio.root->transform().SetPosition({0.0f, kStudioDepth - kStudioSpacing * static_cast<float>(slot), 0.0f});
    platform::SceneObject* cameraObj = platform::CreateObject(name + "Camera");
    cameraObj->transform().SetParent(&studio.root->transform(), false);
    cameraObj->transform().SetLocalPosition({0.0f, 0.0f, -1000.0f});
    auto* camera = cameraObj->AddComponent<platform::Camera>();
    camera->orthographic = true;
    // The orthographic size is half the visible height, so a view height of 800 gives 400.
    camera->orthographicSize = 0.5f * viewHeight;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 2000.0f;
    camera->clearColor = glm::vec4(0.0f);
    camera->depth = -10.0f;
    // An unknown layer gives an empty mask, since shifting by a negative number is undefined.
    camera->cullingMask = layer >= 0 ? (1 << layer) : 0;
    studio.texture = std::make_shared<platform::RenderTexture>(pixels.x, pixels.y);
    camera->SetTargetTexture(studio.texture);
    studio.camera = camera;
    if (shownBy) shownBy->renderTexture = platform::Asset<platform::RenderTexture>(studio.texture);
    return studio;
}
