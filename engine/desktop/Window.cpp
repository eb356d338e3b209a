/*
 * Opens an SDL window with an OpenGL 3.3 core context and controls its fullscreen state, vertical
 * sync and buffer swaps. Open stores each resource in its member as soon as it exists, so after a
 * failure halfway the destructor releases just what was made. MissingDisplay is a separate check
 * that Open does not call.
 */
#include "engine/desktop/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

std::string MissingDisplay() {
    // A variable that is set but empty counts as unset.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // A driver named on purpose (offscreen for tests, kmsdrm on a console) is the user's choice.
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return "";
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

// Releases in reverse order of creation: the context before its window, and both before the video
// subsystem.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, bool fullscreen,
                  std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    ownsVideo_ = true;
    // These attributes must be set before SDL_CreateWindow, which picks the pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the window size says;
    // DrawableSize reports the real count.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Needs the context made current above. The version is 10 * major + minor, so 2.1 is 21 and
    // prints as "2.1".
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is required, the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    fullscreen_ = fullscreen;
    return true;
}

void Window::DrawableSize(int& w, int& h) const {
    // Both stay 0 when no window is open.
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // The flag changes only on success, so fullscreen() keeps matching the window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

void Window::SetSwapInterval(int vSyncCount) {
    // Counts above 1 are treated as 1. swapInterval_ starts at -1, which equals neither 0 nor 1,
    // so the first call always reaches SDL.
    int want = vSyncCount > 0 ? 1 : 0;
    if (want == swapInterval_) return;
    // Adaptive sync first (tears only when late), plain sync when not offered.
    if (want == 1 && SDL_GL_SetSwapInterval(-1) == 0) {
        swapInterval_ = 1;
        return;
    }
    SDL_GL_SetSwapInterval(want);
    swapInterval_ = want;
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}
