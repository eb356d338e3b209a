/*
 * Builds the menu's main panel and stores the widgets that MainMenu updates, such as the badge,
 * coins, name field and loading bar, in its fields. Each helper fills one region, anchored to its
 * own screen edge or corner so that the regions hold their margins when the canvas changes size.
 * Presses go to MainMenu through tested Ref handles, except for the news link, which has its own
 * opener, and the two pages whose openers the caller supplies.
 */
#include "content/menu/MainPanel.h"

#include <cmath>

#include "BuildSettings.h"
#include "content/match/Icons.h"
#include "content/match/UiBuild.h"
#include "content/menu/MenuPictures.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/RankBadges.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/InternetMsg.h"
#include "game/frontend/LinkOpener.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/UIColorAnimator.h"
#include "game/frontend/UIMoveRotate.h"

using namespace UiBuild;
using namespace MenuWidgets;

namespace {
const Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kBottomRight{1, 0},
    kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr float kColumnWidth = 240, kRowStep = 60;

// Eight soft rays fading out from the centre, for the glow behind the rank badge.
std::shared_ptr<Sprite> GlowRays() {
    return MenuPictures::Paint("RankGlow", 96, [](float x, float y) {
        // Distance from the centre as a fraction of the half size 48, so 1 is the edge and the
        // corners beyond it stay clear.
        const float r = std::sqrt(x * x + y * y) / 48.f;
        // |cos 4a| peaks every 45 degrees, which gives the eight rays, and the sixth power narrows
        // them. Halfway out (r = 0.5) alpha is 0.5 * 0.75 = 0.375 on a ray and 0.5 * 0.25 = 0.125
        // between two.
        const float ray = std::pow(std::fabs(std::cos(4.f * std::atan2(y, x))), 6.f);
        const float a = r >= 1.f ? 0.f : (1.f - r) * (0.25f + 0.5f * ray);
        return Color(1, 0.85f, 0.45f, a);
    });
}

void ProfileCard(Transform* main, MainMenu* menu) {
    // The offset is that of the card's centre: 420 wide at 230, it starts 20 units from the left
    // edge. The glow is created before the badge so that it is drawn behind it, and it shows
    // around the rim because it is 104 wide against the badge's 84.
    Image* card = Panel("Profile", main, kTopLeft, {230, -60}, {420, 96}, MenuStyle::kPanel);
    // A soft glow of rays turning behind the badge.
    RectTransform* glow = Node("RankGlow", card->transform(), kLeft, {54, 0}, {104, 104});
    Image* rays = glow->gameObject()->AddComponent<Image>();
    rays->sprite = GlowRays();
    rays->raycastTarget = false;
    glow->gameObject()->AddComponent<UIMoveRotate>()->roateSpeed = {0, 0, 24};
    RectTransform* badge = Node("RankIcon", card->transform(), kLeft, {54, 0}, {84, 84});
    menu->RankIcon = badge->gameObject()->AddComponent<Image>();
    menu->RankIcon->preserveAspect = true;
    menu->RankIcon->raycastTarget = false;
    menu->LevelSprite = RankBadges::Make();
    // The first badge stands in until the menu sets another. front() needs RankBadges::Make to
    // return at least one sprite.
    menu->RankIcon->sprite = menu->LevelSprite.front();
    Label("RankCaption", card->transform(), kLeft, {134, 20}, {90, 30}, "RANK", 16,
          MenuStyle::kMuted);
    Text* level = Label("LevelText", card->transform(), kLeft, {134, -12}, {90, 44}, "1", 34,
                        MenuStyle::kAccent);
    level->fontStyle = FontStyle::Bold;
    menu->LevelText = level;
    Ref<MainMenu> m = menu;
    menu->playerName = MakeTextField("playerName", card->transform(), kLeft, {300, 0}, {220, 48},
                                     "Your name", 16, [m] {
                                         if (m) m->SavePlayerName();
                                     });
}

void Coins(Transform* main, MainMenu* menu) {
    Image* box = Panel("Coins", main, kTopRight, {-130, -60}, {220, 64}, MenuStyle::kPanel);
    RectTransform* icon = Node("CoinIcon", box->transform(), kLeft, {36, 0}, {40, 40});
    Image* coin = icon->gameObject()->AddComponent<Image>();
    coin->sprite = Icons::Circle(0.5f);
    coin->color = MenuStyle::kAccent;
    coin->raycastTarget = false;
    Text* count =
        Label("CoinText", box->transform(), kLeft, {130, 0}, {140, 48}, "0", 30, MenuStyle::kText);
    // Left-aligned so that the number starts beside the coin and grows to the right, away from it.
    count->alignment = TextAnchor::MiddleLeft;
    count->fontStyle = FontStyle::Bold;
    menu->CoinText = count;
}

void PageButtons(Transform* main, MainMenu* menu) {
    Ref<MainMenu> m = menu;
    struct Page {
        const char* name;
        const char* caption;
        // The pages differ only in the MainMenu method they run, so the table holds a member
        // pointer. A new entry must be a void method without arguments.
        void (MainMenu::*op)();
    };
    const Page pages[] = {{"RateUs", "RATE US", &MainMenu::RateUs},
                          {"Privacy", "PRIVACY", &MainMenu::openPolicy},
                          {"Channel", "CHANNEL", &MainMenu::openChannel},
                          {"MoreGames", "MORE GAMES", &MainMenu::InstallAction}};
    float y = 90;
    for (const Page& p : pages) {
        // `op` is captured by value because the table is local to this function. The ->* operator
        // needs a plain pointer, hence m.get() after the test.
        MakeButton(p.name, main, kLeft, {40 + kColumnWidth / 2, y}, {kColumnWidth, 50}, p.caption,
                   [m, op = p.op] {
                       if (m) (m.get()->*op)();
                   });
        // The four buttons lie at 90, 30, -30 and -90. The last one ends at -115 and the news
        // picture starts at -155, so a fifth at -150 would overlap it.
        y -= kRowStep;
    }
}

// The news picture: hidden until the download succeeds; the picture is the link's only
// target, so nothing can be pressed while it is hidden. The downloader sits between the
// two, active, so that it starts.
void News(Transform* main) {
    RectTransform* link =
        Node("News", main, kLeft, {40 + kColumnWidth / 2, -215}, {kColumnWidth, 120});
    Button* button = link->gameObject()->AddComponent<Button>();
    LinkOpener* opener = link->gameObject()->AddComponent<LinkOpener>();
    opener->link = ZONEFALL_LINK_OPENER_PAGE;
    Ref<LinkOpener> o = opener;
    button->onClick.AddListener([o] {
        if (o) o->openLink();
    });
    RectTransform* downloader = Fill("InternetMsg", link);
    RectTransform* picture = Fill("Picture", downloader);
    RawImage* raw = picture->gameObject()->AddComponent<RawImage>();
    // The Button's own object has no graphic, so the picture two levels below has to be named as
    // the one that shows its press states.
    button->targetGraphic = raw;
    InternetMsg* msg = downloader->gameObject()->AddComponent<InternetMsg>();
    msg->image = raw;
    msg->url = ZONEFALL_INTERNET_MSG_URL;
    picture->gameObject()->SetActive(false);
}

void RightColumn(Transform* main, MainMenu* menu, std::function<void()> openWardrobe,
                 std::function<void()> openControls) {
    Ref<MainMenu> m = menu;
    // Mirrors the left column: the same 40-unit margin and, from 90 down in steps of kRowStep, the
    // same four heights.
    const float x = -40 - kColumnWidth / 2;
    MakeButton("Wardrobe", main, kRight, {x, 90}, {kColumnWidth, 50}, "WARDROBE",
               std::move(openWardrobe));
    MakeButton("Settings", main, kRight, {x, 90 - kRowStep}, {kColumnWidth, 50}, "SETTINGS", [m] {
        if (m) m->OnClickSetting();
    });
    MakeButton("Controls", main, kRight, {x, 90 - 2 * kRowStep}, {kColumnWidth, 50}, "CONTROLS",
               std::move(openControls));
    MakeButton("Exit", main, kRight, {x, 90 - 3 * kRowStep}, {kColumnWidth, 50}, "EXIT", [m] {
        if (m) m->ExitGame();
    });
}

void PlayAndLoading(Transform* main, MainMenu* menu) {
    Ref<MainMenu> m = menu;
    const float bottom = MenuStyle::kBannerBand;
    Image* bar = Panel("LoadingBar", main, kBottom, {0, bottom + 40}, {560, 14},
                       Color(0.15f, 0.17f, 0.2f, 0.9f));
    Slider* loading = bar->gameObject()->AddComponent<Slider>();
    // The slider only displays progress; the player must not be able to drag it.
    loading->interactable = false;
    RectTransform* area = Fill("Fill Area", bar->transform());
    // Created without a size of its own; as the slider's fillRect it is sized by the slider's
    // value.
    Image* fill = Panel("Fill", area, {0, 0}, {0, 0}, {0, 0}, MenuStyle::kAccent);
    fill->raycastTarget = false;
    loading->fillRect = fill->rectTransform();
    loading->SetValueWithoutNotify(0);
    Label("Caption", bar->transform(), {0.5f, 1}, {0, 18}, {560, 26}, "LOADING THE MATCH...", 18,
          MenuStyle::kText);
    bar->gameObject()->SetActive(false);
    menu->LoadingBar = loading;
    // The PLAY callback needs the bar's object to show it, and holds it as a Ref because the
    // callback outlives this function.
    Ref<GameObject> shown = bar->gameObject();

    // Half of the 320 x 96 size is added to the margins, so the button ends 40 units from the
    // right edge and 24 above the banner band. It is made without a callback; the listener
    // follows.
    Button* play = MakeButton("Play", main, kBottomRight, {-40 - 160, bottom + 24 + 48}, {320, 96},
                              "PLAY", nullptr, MenuStyle::kAccent, MenuStyle::kDark, 40);
    play->onClick.AddListener([m, shown] {
        if (!m) return;
        // StartGame has to run before isLoading is asked: the bar appears only if that call really
        // began a load, and otherwise stays hidden.
        m->StartGame();
        if (m->isLoading() && shown) shown->SetActive(true);
    });
    menu->StartButton = play->GetComponent<Image>();
    // PLAY pulses gently, so the eye finds it first.
    auto* pulse = play->gameObject()->AddComponent<UIColorAnimator>();
    pulse->color1 = Color(1, 1, 1, 1);
    pulse->color2 = Color(1, 0.86f, 0.62f, 1);
    pulse->delaySec = 0.6f;
}
}  // namespace

GameObject* BuildMainPanel(Transform* canvas, MainMenu* menu, std::function<void()> openWardrobe,
                           std::function<void()> openControls) {
    RectTransform* main = Fill("Main", canvas);
    // Other pages hide and show the whole panel through this field, as the control layout editor
    // does.
    menu->Main = main->gameObject();
    Text* title =
        Label("Title", main, kTop, {0, -52}, {520, 70}, "ZONEFALL", 56, MenuStyle::kAccent);
    title->fontStyle = FontStyle::Bold;
    ProfileCard(main, menu);
    Coins(main, menu);
    PageButtons(main, menu);
    News(main);
    // Both callbacks are moved out here, so they must not be used below this line.
    RightColumn(main, menu, std::move(openWardrobe), std::move(openControls));
    PlayAndLoading(main, menu);
    return main->gameObject();
}
