#pragma once
// MyControlLayout: the touch-control layout. In the menu (inMenu) its children are the
// editable copies of the controls; in the match it is the loader that places the real
// controls like the copies of the same object name. Layouts are stored per copy at
// "<layout>_<copy name>" as a ControlRecord text; "DefaultSave" = 1 once one is stored.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/controls/ControlRecord.h"

class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Transform;

class MyControlLayout : public Behaviour {
    ZF_COMPONENT(MyControlLayout)
  public:
    using BT_Data = ControlRecordData;

    MyControlLayout() = default;
    Ref<Slider> scale;                            // size slider of the editor
    Ref<Slider> alpha;                            // opacity slider of the editor
    Ref<Transform> Selected;                      // the copy being edited
    std::vector<Ref<Transform>> Controls;         // the real controls (match)
    Ref<GameObject> VehicleControlsGroup;         // kept for the scene; unused here
    std::vector<Ref<Image>> buttons;              // the copies' images, filled at start
    Ref<GameObject> defaultControls;              // hidden group holding the default places
    bool inMenu = false;                          // editor (true) or match loader (false)
    std::vector<Ref<CanvasGroup>> ControlSprite;  // opacity groups parallel to Controls
    std::vector<Ref<CanvasGroup>> ButtonSprite;   // opacity groups parallel to buttons
    Ref<Canvas> mainCanvas;                       // enabled at the end of start-up

    void Start() override;

    // Selects copy t for the sliders (null clears the selection) and tints the copies.
    void OnSelect(Transform* t);
    // The size slider moved: the selected copy's scale becomes (value, value, 1).
    void ChanegScale();
    // The opacity slider moved: the selected copy's opacity becomes its value.
    void ChangeAlpha();
    // Stores the copies under "User".
    void Save();
    // Places the copies (and, in the match, the controls) as stored under "User".
    void LoadUser();
    // Stores every copy under layout typeD, then flushes the store once.
    void SaveButtons(const std::string& typeD);
    // Places each copy with a readable record under typeD; the match's controls follow.
    void load(const std::string& typeD);
    // Places the copies like the default group's objects of the same name, fully opaque.
    void loadDefault();

  protected:
    MyControlLayout(const MyControlLayout&) = default;

  private:
    // For each copy, the indices in Controls of the real controls with its name.
    std::vector<std::vector<size_t>> ControlsByCopy() const;
    // The copies' transforms, parallel to buttons (a copy may lack an image).
    std::vector<Ref<Transform>> copies_;
};
