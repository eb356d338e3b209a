/*
 * Creates the ad manager and the modal it drives, then fills the manager's fields with the modal's
 * parts. The steps lie over one another in the same box and start hidden; the manager holds them
 * so that it can show the one that fits. WATCH starts the ad, while CLOSE and both OK buttons
 * share one callback that tells the manager first and then hides the panel.
 */
#include "content/menu/UnlockPanel.h"

#include "content/match/UiBuild.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/adManager.h"

using namespace UiBuild;
using namespace MenuWidgets;

namespace {
const Vector2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};

// One step of the panel: a message (and whatever else the caller adds) inside the box.
GameObject* Step(Transform* box, const char* name, const char* text, Color colour) {
    RectTransform* step = Fill(name, box);
    Text* t = MakeParagraph("Text", step, kCentre, {0, 5}, {520, 80}, text, 22);
    t->color = colour;
    // Activating the panel alone therefore shows no step; one has to be switched on as well.
    step->gameObject()->SetActive(false);
    return step->gameObject();
}
}  // namespace

adManager* BuildUnlockPanel(Transform* menuObject) {
    RectTransform* holder = Fill("adManager", menuObject);
    adManager* ads = holder->gameObject()->AddComponent<adManager>();
    ads->MainMenu = true;

    Image* box = nullptr;
    GameObject* panel = MakeModal("adPanel", holder, {600, 270}, "UNLOCK ITEM", box);
    Transform* b = box->transform();
    Ref<adManager> a = ads;
    Ref<GameObject> p = panel;

    GameObject* offer =
        Step(b, "adStep1", "Watch a short video to keep this item for good.", MenuStyle::kText);
    MakeButton(
        "Watch", offer->transform(), kBottom, {0, 50}, {240, 56}, "WATCH",
        [a] {
            if (a) a->StartAd();
        },
        MenuStyle::kAccent, MenuStyle::kDark);
    ads->adStep1 = offer;
    ads->adStep2 = Step(b, "adStep2", "Getting a video ready...", MenuStyle::kMuted);
    ads->adStep3 = Step(b, "adStep3", "Unlocked! Choose the item again to wear it.",
                        Color(0.55f, 0.9f, 0.45f, 1));
    ads->error = Step(b, "error", "No video can be shown right now. Please try again later.",
                      Color(1, 0.55f, 0.45f, 1));
    ads->noComplete =
        Step(b, "noComplete", "The video was closed before its end, so the item stays locked.",
             Color(1, 0.55f, 0.45f, 1));
    // Copied into three buttons. Each Ref is tested on its own, so the panel can be hidden even
    // without a manager.
    auto closePanel = [a, p] {
        if (a) a->CloseThis();
        if (p) p->SetActive(false);
    };
    // The success and not-completed steps hide the panel's CLOSE, so each has its own OK.
    for (GameObject* step : {ads->adStep3.get(), ads->noComplete.get()})
        MakeButton("Ok", step->transform(), kBottom, {0, 50}, {240, 56}, "OK", closePanel);
    // Takes the same place as WATCH and the OK buttons, so it must not be shown together with one
    // of them.
    Button* close = MakeButton("Close", b, kBottom, {0, 50}, {240, 56}, "CLOSE", closePanel);
    close->gameObject()->SetActive(false);
    ads->Close = close->gameObject();
    ads->adPanel = panel;
    return ads;
}
