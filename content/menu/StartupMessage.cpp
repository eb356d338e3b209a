/*
 * Builds the note box with its two buttons and hands it to a StartupMsg component through msg. The
 * component sits on the holder, which stays active while the box starts hidden: on the box itself
 * it would get no updates and could not show it. DON'T SHOW AGAIN goes through the component,
 * while CLOSE only hides the box.
 */
#include "content/menu/StartupMessage.h"

#include "content/match/UiBuild.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/StartupMsg.h"

using namespace UiBuild;
using namespace MenuWidgets;

GameObject* BuildStartupMessage(Transform* canvas) {
    RectTransform* holder = Fill("StartupMsg", canvas);
    StartupMsg* startup = holder->gameObject()->AddComponent<StartupMsg>();
    startup->id = 1;
    // Low in the middle, between the page buttons and PLAY, clear of the character's face.
    Image* box = Panel("Message", holder, {0.5f, 0}, {0, MenuStyle::kBannerBand + 16 + 100},
                       {540, 200}, Color(0.09f, 0.11f, 0.15f, 0.97f));
    Panel("Stripe", box->transform(), {0, 0.5f}, {3, 0}, {6, 200}, MenuStyle::kAccent)
        ->raycastTarget = false;
    Text* title = Label("Title", box->transform(), {0.5f, 1}, {0, -28}, {500, 40}, "WHAT'S NEW", 26,
                        MenuStyle::kAccent);
    title->fontStyle = FontStyle::Bold;
    MakeParagraph("Body", box->transform(), {0.5f, 0.5f}, {0, 8}, {500, 70},
                  "Hair styles and hats are in the wardrobe. Win matches to climb the ranks "
                  "and open more items.",
                  19);
    Ref<StartupMsg> s = startup;
    // The two buttons span -235 to 15 and 65 to 235, which leaves 35 px of the 540 px box free at
    // either side.
    MakeButton(
        "DontShowAgain", box->transform(), {0.5f, 0}, {-110, 36}, {250, 44}, "DON'T SHOW AGAIN",
        [s] {
            if (s) s->DontShowAgain();
        },
        MenuStyle::kButton, MenuStyle::kText, 18);
    Ref<GameObject> msg = box->gameObject();
    MakeButton(
        "Close", box->transform(), {0.5f, 0}, {150, 36}, {170, 44}, "CLOSE",
        [msg] {
            if (msg) msg->SetActive(false);
        },
        MenuStyle::kButton, MenuStyle::kText, 18);
    startup->msg = box->gameObject();
    box->gameObject()->SetActive(false);
    return holder->gameObject();
}
