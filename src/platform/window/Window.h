#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, vsync, resizable, showing the logical
// portrait screen scaled to fit. It pumps SDL's events: closing the window asks the engine to quit;
// the left mouse button and the first finger on a touch screen become pointer events in screen
// pixels (origin bottom left), phase 0 down, 1 move, 2 up.
//
//   std::string error;
//   auto window = platform::Window::Open({}, error);   // nullptr and a reason when there is no display
//   window->AttachRenderer(engine.GetOrAddModule<platform::Renderer>());
//   while (!engine.quitRequested()) {
//       window->PumpEvents();
//       engine.Frame(pacer.Tick());
//       window->Present();
//   }
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/input/TouchPhase.h"
#include "platform/window/ScreenFit.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class Renderer;

struct WindowOptions {
    std::string title = "pincut";
    int width = 450, height = 800;                  // initial window size
    int logicalWidth = 1080, logicalHeight = 1920;  // the game's screen
    bool vsync = true;
    bool visible = true;  // tests may keep it hidden
};

class Window {
  public:
    static constexpr int kMultisamples = 4;
    // Pointer events arrive as Began (press), Moved, Ended (release) or Canceled: a touch the
    // system took away (focus lost, window minimised). A mouse button is released instead.
    using PointerCallback = std::function<void(TouchPhase phase, glm::vec2 screen)>;
    using FocusCallback = std::function<void(bool focused)>;

    // Opens the window and makes its GL context current; nullptr with `error` set when there is no
    // display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Resizes the window (as the player dragging its edge would) and fits the screen in again.
    void SetSize(int width, int height);
    // Handles every pending event.
    void PumpEvents();
    // Shows the frame just drawn.
    void Present();
    // Saves what was drawn in the screen's rectangle as a PNG (call after drawing, before Present).
    // Returns an error, empty on success.
    std::string SaveScreenshot(const std::string& path);

    void SetPointerCallback(PointerCallback cb) { pointer_ = std::move(cb); }
    void SetFocusCallback(FocusCallback cb) { focus_ = std::move(cb); }
    // Whether the pointer event being reported (or the last one) came from the mouse, not a finger.
    bool pointerFromMouse() const { return fromMouse_; }
    // The renderer draws into this window; it is told where the screen lies after every resize.
    void AttachRenderer(Renderer* renderer);

    const ScreenFit& fit() const { return fit_; }  // in window points, for pointer events
    glm::ivec2 framebufferSize() const { return framebuffer_; }
    glm::ivec4 screenViewport() const { return framebufferFit_.viewport; }

    // Handles one event (PumpEvents calls it; tests feed synthetic events).
    void HandleEvent(const SDL_Event& e);

  private:
    Window() = default;
    void UpdateLayout();
    void Pointer(TouchPhase phase, glm::vec2 windowPoint, bool fromMouse);
    // The system interrupts a press that cannot end inside the window.
    void InterruptPointer();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    WindowOptions options_;
    ScreenFit fit_, framebufferFit_;
    glm::ivec2 framebuffer_{0};
    Renderer* renderer_ = nullptr;
    PointerCallback pointer_;
    FocusCallback focus_;
    bool minimised_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;
    glm::vec2 last_{0.0f};
    bool fromMouse_ = true;
};

}  // namespace platform
