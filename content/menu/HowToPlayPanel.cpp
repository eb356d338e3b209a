#include "content/menu/HowToPlayPanel.h"

#include "content/match/UiBuild.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/HowToPlayCard.h"

using namespace UiBuild;
using namespace MenuWidgets;

GameObject* BuildHowToPlayPanel(Transform* canvas) {
    // Clear of the name field, the coins and the buttons. It takes no clicks: the first
    // press, wherever it lands, puts it away and still does what it does.
    Image* box = Panel("HowToPlay", canvas, {0.5f, 1}, {0, -200}, {620, 170},
                       Color(0.09f, 0.11f, 0.15f, 0.97f));
    Panel("Stripe", box->transform(), {0.5f, 1}, {0, -3}, {620, 6}, MenuStyle::kAccent)
        ->raycastTarget = false;
    HowToPlayCard* card = box->gameObject()->AddComponent<HowToPlayCard>();
    Text* title = Label("Title", box->transform(), {0.5f, 1}, {0, -26}, {600, 34}, "", 22,
                        MenuStyle::kAccent);
    title->fontStyle = FontStyle::Bold;
    card->title = title;
    card->body = MakeParagraph("Body", box->transform(), {0.5f, 0.5f}, {0, -4}, {590, 80},
                               HowToPlayCard::kKeyboardText, 15);
    Label("Hint", box->transform(), {0.5f, 0}, {0, 16}, {600, 24},
          "Press any key or button to start", 15, MenuStyle::kMuted);
    for (Graphic* g : box->gameObject()->GetComponentsInChildren<Graphic>(true))
        g->raycastTarget = false;
    return box->gameObject();
}
