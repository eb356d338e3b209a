/*
 * Builds the menu's three prompts (privacy notice, rating request, mask reward) and stores them in
 * MainMenu's fields, through which the menu can show them. Each is a modal box with a paragraph
 * and buttons. Closing only deactivates the objects, so a prompt can be shown again without being
 * rebuilt.
 */
#include "content/menu/MenuPrompts.h"

#include "content/match/UiBuild.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenu.h"

using namespace UiBuild;
using namespace MenuWidgets;

namespace {
const Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};

// Returns a callback that deactivates the given objects. They are copied into Refs because the
// initializer list's storage ends with the call, and an object destroyed in the meantime is
// skipped.
std::function<void()> Hide(std::initializer_list<GameObject*> objects) {
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    return [refs] {
        for (const Ref<GameObject>& g : refs)
            if (g) g->SetActive(false);
    };
}

void Privacy(Transform* canvas, MainMenu* menu) {
    // MakeModal sets box to the dialog's inner panel, the parent of everything added below; it
    // returns the object that is shown and hidden.
    Image* box = nullptr;
    GameObject* notice = MakeModal("PrivicyP", canvas, {660, 300}, "YOUR PRIVACY", box);
    box->rectTransform()->anchoredPosition = {0, 0};  // below the welcome line
    MakeParagraph("Body", box->transform(), kCentre, {0, 10}, {600, 120},
                  "Your name, coins, rank, outfit and settings stay on this computer. "
                  "Advertisements come from our ad partner, who may use a device "
                  "identifier to choose them. The privacy policy tells you more.");
    // The welcome line is a child of the canvas, not of the notice, so it has to be hidden and
    // shown separately.
    Image* welcome =
        Panel("Msg", canvas, kTop, {0, -165}, {660, 52}, Color(0.09f, 0.11f, 0.15f, 0.98f));
    Label("Text", welcome->transform(), kCentre, {0, 0}, {640, 50},
          "Welcome to Zonefall! Please read this before you play.", 22, MenuStyle::kText);
    welcome->gameObject()->SetActive(false);
    Ref<MainMenu> m = menu;
    // Opens the policy but leaves the notice up; the player still has to press ACCEPT.
    MakeButton("Policy", box->transform(), kBottom, {-150, 50}, {240, 56}, "READ POLICY", [m] {
        if (m) m->openPolicy();
    });
    // Hides the notice and the welcome line together, since neither contains the other.
    MakeButton("Accept", box->transform(), kBottom, {150, 50}, {240, 56}, "ACCEPT",
               Hide({notice, welcome->gameObject()}), MenuStyle::kAccent, MenuStyle::kDark);
    menu->PrivicyP = notice;
    menu->Msg = welcome->gameObject();
}

void RateRequest(Transform* canvas, MainMenu* menu) {
    Image* box = nullptr;
    GameObject* request = MakeModal("RateReq", canvas, {600, 300}, "ENJOYING ZONEFALL?", box);
    MakeParagraph("Body", box->transform(), kCentre, {0, 10}, {540, 100},
                  "Rate the game and the face mask is yours to wear.");
    Ref<MainMenu> m = menu;
    Ref<GameObject> r = request;
    MakeButton("Later", box->transform(), kBottom, {-140, 50}, {220, 56}, "LATER", Hide({request}));
    MakeButton(
        "Rate", box->transform(), kBottom, {140, 50}, {220, 56}, "RATE",
        [m, r] {
            // The request is put away before RateUs runs, so it no longer covers whatever that
            // call brings up.
            if (r) r->SetActive(false);
            if (m) m->RateUs();
        },
        MenuStyle::kAccent, MenuStyle::kDark);
    menu->RateReq = request;
}

void MaskReward(Transform* canvas, MainMenu* menu) {
    Image* box = nullptr;
    GameObject* notice = MakeModal("MaskRewerObject", canvas, {560, 280}, "MASK UNLOCKED", box);
    MakeParagraph("Body", box->transform(), kCentre, {0, 10}, {500, 100},
                  "Thank you for rating! The face mask waits for you in the wardrobe.");
    MakeButton("Ok", box->transform(), kBottom, {0, 50}, {220, 56}, "OK", Hide({notice}),
               MenuStyle::kAccent, MenuStyle::kDark);
    // Nothing here opens the reward; its OK button only closes it, and the unlocking itself is
    // done elsewhere.
    menu->MaskRewerObject = notice;
}
}  // namespace

void BuildMenuPrompts(Transform* canvas, MainMenu* menu) {
    Privacy(canvas, menu);
    RateRequest(canvas, menu);
    MaskReward(canvas, menu);
}
