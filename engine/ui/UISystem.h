#pragma once
// UISystem: the per-run UI service. Each frame, after Update and the sequences, it steps
// colour cross-fades, applies canvas scalers and runs layout (content size fitters, then
// layout groups from the outermost in). It knows the screen size (headless: 1280 x 720),
// the canvases in draw order and what each draws, for the desktop renderer.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

class Behaviour;
class Canvas;
class EventSystem;
class Graphic;
class InputField;

class UISystem : public EngineSystem {
  public:
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;

    // Adds the system to the run (once; later calls return the same one) and adopts the
    // canvases, layouts and event systems already enabled in the loaded scenes.
    static UISystem* Install(Runtime& rt);
    // The current run's system, or null when none is installed.
    static UISystem* Get();
    // Screen size of the run's system, or the headless default without one.
    static Vector2 ScreenSizeOf(Runtime* rt);

    // Screen size in pixels (the window's drawable size on the desktop).
    void SetScreenSize(int width, int height);
    Vector2 screenSize() const { return {(float)width_, (float)height_}; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    void AfterUpdate(float dt) override;
    // Scalers and layout now (the frame step does it; the renderer may call it again).
    void UpdateLayout();
    // Steps every running cross-fade by the frame's scaled and unscaled time.
    void StepTweens(float deltaTime, float unscaledDeltaTime);

    // Active, enabled root canvases, bottom first (sortingOrder, then enable order).
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // One graphic a canvas draws, with what the canvas groups above it say.
    struct DrawItem {
        Graphic* graphic = nullptr;
        float alpha = 1;             // product of the canvas groups' alpha
        bool blocksRaycasts = true;  // no group above turns raycasts off
        bool interactable = true;    // no group above turns interaction off
        RectTransform::Frame frame;  // where the graphic's rectangle is
        bool clipped = false;        // a RectMask2D above limits it to clipRect
        Rect clipRect;               // screen pixels, y up
    };
    // The enabled graphics of active objects of canvas's tree, in draw order (parents
    // before children, children in order; later ones on top).
    void CollectDrawList(const Canvas* canvas, std::vector<DrawItem>& out) const;

    // The event system that routes pointers (the last enabled one).
    EventSystem* eventSystem() const;
    // The input field keys go to, or null.
    InputField* focusedInputField() const;

    // --- registration by the components themselves ---
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void RegisterLayout(Behaviour* layoutGroupOrFitter);
    void RegisterTween(Graphic* g);
    void SetEventSystem(EventSystem* es);
    void ClearEventSystem(EventSystem* es);
    void SetFocusedInputField(InputField* f);

  private:
    struct CanvasEntry {
        Ref<Canvas> canvas;
        uint64_t order;
    };
    std::vector<CanvasEntry> canvases_;
    uint64_t nextOrder_ = 1;
    std::vector<Ref<Behaviour>> layouts_;
    std::vector<Ref<Graphic>> tweens_;
    Ref<EventSystem> eventSystem_;
    Ref<InputField> focused_;
    int width_ = kDefaultWidth, height_ = kDefaultHeight;
};
