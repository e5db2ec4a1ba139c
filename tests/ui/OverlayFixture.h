#pragma once
// A headless engine with pointer input, the UI event system and layout, and one 1080 x 1920
// canvas, for tests of overlay parts and panels. Elements are built by code, widget first, so the
// parts find their widgets when they are created.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

class OverlayTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = engine().AddModule<platform::Input>();
        engine().AddModule<platform::ui::EventSystem>();
        engine().AddModule<platform::ui::UiSystem>();
        auto* obj = platform::CreateObject("Canvas");
        obj->AddComponent<platform::ui::CanvasScaler>();
        canvas = obj->AddComponent<platform::ui::Canvas>();
    }

    // An element of `size` whose centre sits `at` canvas units from the lower-left corner of its parent.
    platform::SceneObject* Element(const std::string& name, platform::SceneObject* parent = nullptr,
                                   glm::vec2 at = {540, 960}, glm::vec2 size = {200, 200}) {
        auto* obj = platform::CreateObject(name, parent ? &parent->transform() : &canvas->transform());
        auto* rt = obj->AddComponent<platform::ui::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return obj;
    }
    // An element with an image, then the part T on it.
    template <class T>
    T* ImageElement(const std::string& name, platform::SceneObject* parent = nullptr,
                    glm::vec2 at = {540, 960}, glm::vec2 size = {200, 200}) {
        auto* obj = Element(name, parent, at, size);
        obj->AddComponent<platform::ui::Image>();
        return obj->AddComponent<T>();
    }
    template <class T>
    T* TextElement(const std::string& name, platform::SceneObject* parent = nullptr,
                   const std::string& text = "") {
        auto* obj = Element(name, parent);
        auto* label = obj->AddComponent<platform::ui::Text>();
        label->text = text;
        label->color = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
        return obj->AddComponent<T>();
    }
    // A tap at a point of the screen (pixels from the lower left): down in one frame, up in the next.
    void Tap(glm::vec2 p) {
        input->Feed(platform::TouchPhase::Began, p);
        Frames(1);
        input->Feed(platform::TouchPhase::Ended, p);
        Frames(1);
    }

    platform::Input* input = nullptr;
    platform::ui::Canvas* canvas = nullptr;
};
