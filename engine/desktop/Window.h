#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, resizable, with a fullscreen
// toggle and vertical sync.
#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;

// Why no window can be seen here ("" when it can): neither DISPLAY nor WAYLAND_DISPLAY is set
// and SDL_VIDEODRIVER names no driver, so SDL would fall back to an invisible offscreen one.
std::string MissingDisplay();

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its GL context; false with `error` set when there is no display
    // or no OpenGL 3.3.
    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
    SDL_Window* sdl() const { return window_; }
    // Size of the drawable area in pixels.
    void DrawableSize(int& w, int& h) const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // 0: no vertical sync; n >= 1: wait for the display's refresh (adaptive when offered).
    void SetSwapInterval(int vSyncCount);
    int swapInterval() const { return swapInterval_; }
    void Swap();

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    int swapInterval_ = -1;
    bool ownsVideo_ = false;
};
