#include "engine/desktop/DesktopInput.h"

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/desktop/RenderSystem.h"
#include "engine/desktop/SpectatorCamera.h"
#include "engine/desktop/Window.h"
#include "engine/render/Renderers.h"

DesktopInput::DesktopInput(Runtime& rt, Window& window, RenderSystem& render)
    : rt_(rt), window_(window), render_(render) {}

DesktopInput::~DesktopInput() = default;

bool DesktopInput::spectating() const {
    SpectatorCamera* s = spectator_.get();
    return s && s->isActiveAndEnabled() && render_.viewOverride() != nullptr;
}

void DesktopInput::ToggleSpectator() {
    if (spectating()) {
        render_.SetViewOverride(nullptr);
        spectator_->gameObject()->SetActive(false);
        SDL_SetRelativeMouseMode(SDL_FALSE);
        return;
    }
    if (rt_.activeScene().buildIndex() != 2) return;
    if (!spectator_) {
        GameObject* g = GameObject::Create("SpectatorCamera");
        Camera* cam = g->AddComponent<Camera>();
        spectator_ = g->AddComponent<SpectatorCamera>();
        if (Camera* from = render_.ViewCamera()) {
            cam->farClipPlane = from->farClipPlane;
            cam->fieldOfView = from->fieldOfView;
            cam->backgroundColor = from->backgroundColor;
            cam->colorGrading = from->colorGrading;
            spectator_->PlaceAt(from->transform()->position(), from->transform()->rotation());
        } else {
            spectator_->PlaceAt(Vector3(0, 120, -420), Quat::Euler(14, 0, 0));
        }
    }
    spectator_->gameObject()->SetActive(true);
    render_.SetViewOverride(spectator_->GetComponent<Camera>());
    SDL_SetRelativeMouseMode(SDL_TRUE);
}

void DesktopInput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    rt_.SetPaused(paused);
}

bool DesktopInput::Poll() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11 ||
                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    window_.SetFullscreen(!window_.fullscreen());
                } else if (e.key.keysym.sym == SDLK_F2) {
                    ToggleSpectator();
                }
                break;
            case SDL_MOUSEMOTION:
                if (spectating()) spectator_->AddLook((float)e.motion.xrel, (float)e.motion.yrel);
                break;
            default:
                break;
        }
    }
    return open;
}
