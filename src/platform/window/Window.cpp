/*
 * Opens an SDL window with a GL context, turns SDL's events into one pointer stream and
 * application notices, and reads frames back as images. Every layout change goes through one
 * method that keeps two fits: one in window points for input, one in framebuffer pixels for
 * drawing and screenshots. The mouse and the first finger share the pointer, and whichever is
 * pressed first shuts the other out until it ends. The window must be open, and its context
 * current, before anything is drawn or captured.
 */
#include "platform/window/Window.h"

#include "platform/device/ApplicationEvents.h"

#include <cstring>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Engine.h"
#include "platform/image/Image.h"
#include "platform/render/Renderer.h"
#include "platform/window/DriverPin.h"

namespace platform {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Created only after the subsystems have started, so the destructor's quit matches one
    // successful init. Each early return below leaves the cleanup to that destructor, which skips
    // whatever was not made yet.
    std::unique_ptr<Window> w(new Window());
    w->options_ = options;
    // Without a display SDL falls back to drawing nowhere; that is not a window unless asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not asked for. Setting it to "offscreen" or "dummy" gets
    // past this check, which lets a run without a display still have a window.
    if ((!asked || !*asked) && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY names one)";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // 4x multisampling smooths the edges of balls, pins and ropes; a driver without it gets a
    // plain window.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, kMultisamples);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!w->window_) {
        // The other attributes stay in force for the second try; just the multisampling request is
        // taken back.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(options.width, 1), std::max(options.height, 1), flags);
    }
    if (!w->window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;  // the destructor shuts the video subsystem down again
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // Has to follow the context's creation: that is what loads the driver's libraries, and pinning
    // finds nothing that is not loaded yet.
    PinGlDriverForLeakCheck();
    // Epoxy gives ten times the major version plus the minor one, so 21 is reported as "2.1". The
    // query needs the current context set above.
    if (epoxy_gl_version() < 33) {
        error = "the graphics driver offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
        return nullptr;
    }
    // Vsync when the driver allows it; the frame pacer keeps the rate otherwise.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    w->UpdateLayout();
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for, and both go before the video subsystem
    // that owns them.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::AttachRenderer(Renderer* renderer) {
    // The pointer is not owned, so the renderer has to stay alive while it is attached; null
    // detaches it. The layout is sent at once because the next size event may never come.
    renderer_ = renderer;
    UpdateLayout();
}

void Window::UpdateLayout() {
    if (!window_) return;
    int w = 0, h = 0, fw = 0, fh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // On a high-density display the two sizes differ: a 450 x 800 window at double density has a
    // 900 x 1600 framebuffer. Mixing them up would misplace either touches or drawing.
    SDL_GL_GetDrawableSize(window_, &fw, &fh);
    const glm::ivec2 logical(options_.logicalWidth, options_.logicalHeight);
    fit_ = ScreenFit::Compute(logical, {w, h});
    framebufferFit_ = ScreenFit::Compute(logical, {fw, fh});
    framebuffer_ = {fw, fh};
    if (renderer_) renderer_->SetOutput({fw, fh, framebufferFit_.viewport});
}

void Window::SetSize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    // Fits the screen again right away, so callers see the new layout without pumping events
    // first.
    UpdateLayout();
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Window::Pointer(TouchPhase phase, glm::vec2 windowPoint, bool fromMouse) {
    // The point is kept even when no callback is set, because an interruption carries no position
    // of its own and reports this one.
    last_ = fit_.WindowToScreen(windowPoint);
    fromMouse_ = fromMouse;
    if (pointer_) pointer_(phase, last_);
}

// Each flag is cleared before the callback runs. The real release that may arrive later then finds
// nothing held and is dropped, so a press does not end twice.
void Window::InterruptPointer() {
    // A finger's touch is cancelled (nothing it was doing completes); a held mouse button is let go.
    if (fingerDown_) {
        fingerDown_ = false;
        fromMouse_ = false;
        if (pointer_) pointer_(TouchPhase::Canceled, last_);
    } else if (mouseDown_) {
        mouseDown_ = false;
        fromMouse_ = true;
        if (pointer_) pointer_(TouchPhase::Ended, last_);
    }
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            ApplicationEvents::NotifyQuit();
            // Quitting may be asked for while no engine exists; the notice above is sent either
            // way.
            if (Engine* engine = Engine::TryCurrent()) engine->Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The press ends before the pause notice, so listeners are not paused with a pointer
            // still held down.
            InterruptPointer();
            ApplicationEvents::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ApplicationEvents::NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            // SDL can send both events for one resize. The layout is then computed twice with the
            // same result.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                UpdateLayout();
                ApplicationEvents::SetOrientationFromSize(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                InterruptPointer();
                minimised_ = true;
                ApplicationEvents::NotifyPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                minimised_ = false;
                ApplicationEvents::NotifyPause(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The held press ends before the focus callback hears of the loss. Losing focus
                // sends no pause notice here; minimising does.
                InterruptPointer();
                if (focus_) focus_(false);
            } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                InterruptPointer();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (focus_) focus_(true);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; those are handled as fingers below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
                break;
            // Remembered so that motion counts as a drag; movement without a held button is
            // ignored below.
            mouseDown_ = true;
            Pointer(TouchPhase::Began, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                    true);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Pointer(TouchPhase::Moved, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                    true);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            // Reached only for a press that was reported and has not been interrupted since.
            mouseDown_ = false;
            Pointer(TouchPhase::Ended, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                    true);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window.
            glm::vec2 p(e.tfinger.x * static_cast<float>(fit_.window.x),
                        e.tfinger.y * static_cast<float>(fit_.window.y));
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown_ || mouseDown_) break;  // only the first finger counts
                fingerDown_ = true;
                // Later moves and the release must carry this id, so a second finger neither drags
                // the pointer nor ends the press.
                finger_ = e.tfinger.fingerId;
                Pointer(TouchPhase::Began, p, false);
            } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                // Cleared before the event is reported, so a callback that leads to an
                // interruption does not cancel a touch that has just ended.
                if (e.type == SDL_FINGERUP) fingerDown_ = false;
                Pointer(e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p, false);
            }
            break;
        }
        default:
            break;
    }
}

void Window::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::string Window::SaveScreenshot(const std::string& path) {
    const glm::ivec4 v = framebufferFit_.viewport;
    if (v.z <= 0 || v.w <= 0) return "the window has no drawing area";
    Image img(v.z, v.w);
    std::vector<std::uint8_t> rows(img.rgba.size());
    // Reads the back buffer of the window itself. Its content is undefined after a swap, which is
    // why the capture has to come before Present.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must be packed without padding, since the copy below steps by exactly width times 4
    // bytes. With an alignment of 8, a row 3 pixels wide would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(v.x, v.y, v.z, v.w, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows run from the bottom; the PNG's from the top. The screen is opaque.
    const size_t stride = static_cast<size_t>(v.z) * 4;
    // With 3 rows, image row 0 takes GL row 2 and image row 2 takes GL row 0.
    for (int y = 0; y < v.w; ++y)
        std::copy_n(&rows[static_cast<size_t>(v.w - 1 - y) * stride], stride,
                    &img.rgba[static_cast<size_t>(y) * stride]);
    // Alpha sits at bytes 3, 7, 11 and so on. Blending can leave it below 255, which would make
    // parts of the PNG see-through.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    if (auto err = img.SavePng(path); !err.empty()) return "screenshot: " + err;
    return {};
}

}  // namespace platform
