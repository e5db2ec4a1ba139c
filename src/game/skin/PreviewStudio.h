#pragma once
// A little 3D set far below the stages, drawn by its own orthographic camera into a render texture
// that a UI raw image shows: the garage's previews and the reward rooms live in one. Its objects sit
// on the "UIObj" layer, which the stage camera never draws.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"

struct PreviewStudio {
    platform::Ref<platform::SceneObject> root;
    platform::Ref<platform::Camera> camera;
    std::shared_ptr<platform::RenderTexture> texture;

    // `slot` picks the studio's place (one per user); the camera shows `viewHeight` world units over
    // `pixels` (the texture's size), and `shownBy` (when set) shows the texture.
    static PreviewStudio Make(const std::string& name, int slot, glm::ivec2 pixels, float viewHeight,
                              platform::ui::RawImage* shownBy);
    void SetActive(bool active) const {
        if (root) root->SetActive(active);
    }
};
