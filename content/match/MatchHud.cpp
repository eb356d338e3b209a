#include "content/match/MatchHud.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/controls/TouchControlSet.h"
#include "content/match/Icons.h"
#include "content/match/UiBuild.h"
#include "content/match/WeaponTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/bots/BotDebugOverlay.h"
#include "game/controls/MyControlLayout.h"
#include "game/controls/OnLoadMyControls.h"
#include "game/frontend/InputGlyphs.h"
#include "game/match/GameController.h"
#include "game/match/KillFEED.h"
#include "game/match/Killer.h"
#include "game/match/MapController.h"
#include "game/match/RewerdMsg.h"
#include "game/player/AimBehaviour.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/WeaponUIManager.h"

using namespace UiBuild;

namespace {
const Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kCentre{0.5f, 0.5f},
    kBottomLeft{0, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f};
const Color kPanel{0, 0, 0, 0.55f};

GameController* Controller() {
    GameObject* g = GameObject::Find("GameController");
    return g ? g->GetComponentInChildren<GameController>() : nullptr;
}

// An end-of-match panel with its title and a lobby button.
GameObject* EndPanel(const std::string& name, Transform* canvas, const std::string& title,
                     Color colour, Button*& lobby) {
    Image* bg = Panel(name, canvas, kCentre, {0, 60}, {640, 220}, kPanel);
    Label("Title", bg->transform(), kCentre, {0, 40}, {620, 80}, title, 48, colour);
    lobby = TextButton("Lobby", bg->transform(), kCentre, {0, -60}, {220, 56}, "LOBBY");
    lobby->onClick.AddListener([] {
        if (GameController* c = Controller()) c->ClickLobby();
    });
    bg->gameObject()->SetActive(false);
    return bg->gameObject();
}

RewerdMsg* RewardPanel(Transform* canvas) {
    Image* bg = Panel("RewardPanel", canvas, kCentre, {0, -150}, {420, 190}, kPanel);
    RewerdMsg* msg = bg->gameObject()->AddComponent<RewerdMsg>();
    const char* rows[] = {"Kills", "Win", "Ad", "Total"};
    Ref<Text>* fields[] = {&msg->KillR, &msg->WinR, &msg->AdR, &msg->Total};
    for (int i = 0; i < 4; ++i) {
        const float y = 66.f - 42.f * (float)i;
        Label(std::string(rows[i]) + "Label", bg->transform(), kCentre, {-90, y}, {200, 40},
              rows[i], 24);
        *fields[i] = Label(std::string(rows[i]) + "Value", bg->transform(), kCentre, {100, y},
                           {160, 40}, "X 0", 24, Color(1, 0.85f, 0.2f, 1));
    }
    bg->gameObject()->SetActive(false);
    return msg;
}

// Left of the shooting controls, within reach of the right thumb.
void PickupList(Transform* canvas) {
    RectTransform* root =
        Node("PickUP-Items-List", canvas, Vector2{1, 0.5f}, {-340, 20}, {260, 320}, {1, 0.5f});
    ScrollRect* scroll = root->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    RectTransform* viewport = Fill("Viewport", root);
    Image* mask = viewport->gameObject()->AddComponent<Image>();
    mask->color = Color(0, 0, 0, 0.35f);
    RectTransform* content = Node("Content", viewport, kTop, {0, 0}, {0, 0}, {0.5f, 1});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 4;
    content->gameObject()->AddComponent<ContentSizeFitter>();
    scroll->viewport = viewport;
    scroll->content = content;

    // Each listed item puts its icon on its copy of the button's image.
    Image* sample = Panel("ButtonSample", content, kTop, {0, 0}, {250, 56}, Color::white());
    sample->preserveAspect = true;
    sample->gameObject()->AddComponent<Button>();
    sample->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
}

Killer* KillFeed(Transform* canvas, const std::vector<std::shared_ptr<Sprite>>& guns,
                 std::shared_ptr<Sprite> zone) {
    RectTransform* feed = Node("KillFeed", canvas, kTopRight, {-20, -120}, {520, 0}, {1, 1});
    auto* layout = feed->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 2;
    feed->gameObject()->AddComponent<ContentSizeFitter>();

    Image* row = Panel("KillFeedRow", feed, kTopRight, {0, 0}, {520, 34}, kPanel);
    KillFEED* f = row->gameObject()->AddComponent<KillFEED>();
    f->GunSprite = guns;
    f->ZoneICON = std::move(zone);
    f->name1 = Label("Name1", row->transform(), kLeft, {110, 0}, {210, 30}, "", 18);
    RectTransform* gun = Node("Gun", row->transform(), kCentre, {0, 0}, {64, 30});
    f->Gun = gun->gameObject()->AddComponent<Image>();
    f->name2 = Label("Name2", row->transform(), kLeft, {410, 0}, {210, 30}, "", 18);
    row->gameObject()->SetActive(false);

    Killer* killer = feed->gameObject()->AddComponent<Killer>();
    killer->KillFeed = row->gameObject();
    return killer;
}

MapController* Minimap(Transform* canvas, const std::vector<ZoneStage>& stages,
                       std::shared_ptr<Sprite> picture) {
    // Frame in the top-left corner; the map content is in metres.
    Image* frame = Panel("MiniMap", canvas, kTopLeft, {20, -20}, {240, 240}, Color(0, 0, 0, 0.5f));
    frame->rectTransform()->pivot = {0, 1};
    MapController* mc = frame->gameObject()->AddComponent<MapController>();
    frame->gameObject()
        ->AddComponent<RectMask2D>();  // the map and its circles stay inside the frame
    RectTransform* group = Node("MainGroup", frame->transform(), kCentre, {0, 0}, {240, 240});
    // 500 m of map across the 240 px frame at zoom 1. The frame's turn of yaw + 180 degrees
    // is undone here by half a turn, so that the view ahead is up on the minimap.
    RectTransform* fit = Node("MapScale", group, kCentre, {0, 0}, {0, 0});
    fit->SetLocalScale({0.48f, 0.48f, 1});
    fit->SetLocalEulerAngles({0, 0, 180});
    RectTransform* center = Node("center", fit, kCentre, {0, 0}, {0, 0});
    RectTransform* map = Node("Map", center, kCentre, {0, 0}, {0, 0});
    RectTransform* pic = Node("MapPicture", map, kCentre, {0, 0}, {1000, 1000});
    Image* img = pic->gameObject()->AddComponent<Image>();
    img->sprite = std::move(picture);
    img->raycastTarget = false;

    // The zone starts on the first stage; the circles of its shrinks follow. The zone moves
    // them by their local position.
    RectTransform* redZones = Node("RedZones", map, kCentre, {0, 0}, {0, 0});
    for (size_t i = 1; i < stages.size(); ++i) {
        const ZoneStage& s = stages[i];
        RectTransform* c = Node("RedZone (" + std::to_string(i - 1) + ")", redZones, kCentre,
                                {0, 0}, {s.width, s.width});
        c->SetLocalPosition({s.center.x, s.center.y, 0});
        Image* ring = c->gameObject()->AddComponent<Image>();
        ring->sprite = Icons::Circle(0.004f);
        ring->color =
            Color(1, 1, 1, 0);  // the stages are placed here; the zone shows the one it heads for
        mc->RedZones.push_back(c);
    }
    const float full = stages.empty() ? 1000.f : stages.front().width;
    RectTransform* red = Node("RedCircle", map, kCentre, {0, 0}, {full, full});
    Image* redImg = red->gameObject()->AddComponent<Image>();
    redImg->sprite = Icons::Circle(0.006f);
    redImg->color = Color(1, 0.2f, 0.2f, 0.9f);
    RectTransform* zone = Node("ZoneCircle", map, kCentre, {0, 0}, {full, full});
    Image* zoneImg = zone->gameObject()->AddComponent<Image>();
    zoneImg->sprite = Icons::Circle(0.006f);
    zoneImg->color = Color(1, 1, 1, 0.9f);
    RectTransform* dots = Node("Dots", map, kCentre, {0, 0}, {0, 0});
    RectTransform* dot = Node("EnemyDot", dots, kCentre, {0, 0}, {12, 12});
    Image* dotImg = dot->gameObject()->AddComponent<Image>();
    dotImg->sprite = Icons::Circle(0.5f);
    dotImg->color = Color(1, 0.1f, 0.1f, 1);
    dot->gameObject()->SetActive(false);

    Panel("PlayerMarker", frame->transform(), kCentre, {0, 0}, {8, 8}, Color(0.2f, 0.9f, 1, 1))
        ->raycastTarget = false;
    // Inside the frame: the frame masks what lies outside it.
    mc->time = Label("Time", frame->transform(), {0.5f, 0}, {0, 18}, {240, 28}, "", 20);
    Button* in = TextButton("ZoomIn", frame->transform(), kBottomRight, {-18, 18}, {32, 32}, "+");
    Button* out = TextButton("ZoomOut", frame->transform(), kBottomRight, {-56, 18}, {32, 32}, "-");
    Ref<MapController> ref = mc;
    in->onClick.AddListener([ref] {
        if (ref) ref->SetSize(0.1f);
    });
    out->onClick.AddListener([ref] {
        if (ref) ref->SetSize(-0.1f);
    });

    mc->MainGroup = group;
    mc->center = center;
    mc->Map = map;
    mc->EnemyDot = dot;
    mc->RedCircle = red;
    mc->ZoneCircle = zone;
    return mc;
}

WeaponUIManager* WeaponPanel(Transform* canvas) {
    Image* bg = Panel("WeaponPanel", canvas, kBottomRight, {-20, 20}, {300, 110}, kPanel);
    bg->rectTransform()->pivot = {1, 0};
    WeaponUIManager* w = bg->gameObject()->AddComponent<WeaponUIManager>();
    RectTransform* pic = Node("Weapon", bg->transform(), kLeft, {80, 10}, {140, 60});
    w->weaponHud = pic->gameObject()->AddComponent<Image>();
    w->weaponHud->preserveAspect = true;
    RectTransform* data = Node("Data", bg->transform(), kCentre, {0, 0}, {300, 110});
    RectTransform* mag = Node("Mag", data, kBottomLeft, {10, 10}, {280, 10}, {0, 0});
    auto* pips = mag->gameObject()->AddComponent<HorizontalLayoutGroup>();
    pips->spacing = 1;
    // One pip per bullet of the largest magazine; the panel hides the ones beyond the
    // magazine in hand.
    int largestMag = 0;
    for (const WeaponData& weapon : WeaponTable()) largestMag = std::max(largestMag, weapon.mag);
    for (int i = 0; i < largestMag; ++i)
        Node("Pip" + std::to_string(i), mag, kBottomLeft, {0, 0}, {8, 10}, {0, 0})
            ->gameObject()
            ->AddComponent<Image>()
            ->color = Color::clear();
    w->bulletMag = mag->gameObject();
    w->totalBulletsHud = Label("Label", data, kTopRight, {-60, -24}, {110, 36}, "0/0", 22);
    return w;
}

// The on-screen controls under "CF2-Panel", which covers the canvas: the look pad behind
// everything, the health bar and the ammunition stock by kind along the bottom, and the
// touch controls the saved layout places, the aid-kit button with its count among them.
void PlayerControls(Transform* canvas, MatchHud& hud) {
    RectTransform* panel = Fill("CF2-Panel", canvas);
    TouchControlSet::BuildLookPad(panel);

    RectTransform* status = Node("Status", panel, {0.5f, 0}, {0, 20}, {520, 120}, {0.5f, 0});
    Image* track = Panel("HealthBar", status, {0.5f, 0}, {0, 10}, {500, 22}, kPanel);
    track->rectTransform()->pivot = {0.5f, 0};
    RectTransform* fill = Fill("Fill", track->transform());
    fill->gameObject()->AddComponent<Image>()->color = Color(0.85f, 0.9f, 0.85f, 0.9f);
    hud.healthBar = track->gameObject()->AddComponent<Slider>();
    hud.healthBar->interactable = false;
    hud.healthBar->fillRect = fill;
    hud.healthBar->minValue = 0;
    hud.healthBar->maxValue = PlayerHealthManager::kMaxHealth;
    hud.healthBar->SetValueWithoutNotify(PlayerHealthManager::kMaxHealth);

    const char* kinds[] = {"9mm", ".45", "5.56", "7.62", "12g"};
    for (int i = 0; i < 5; ++i) {
        RectTransform* slot = Node(std::string("Ammo_") + kinds[i], status, kBottomLeft,
                                   {150 + 70.f * (float)i, 70}, {66, 56});
        slot->gameObject()->AddComponent<Image>()->color = kPanel;
        Label("Kind", slot, kTop, {0, -12}, {66, 22}, kinds[i], 16, Color(0.8f, 0.8f, 0.8f, 1));
        hud.ammo[i] = Label("Count", slot, kCentre, {0, -10}, {66, 28}, "0", 22);
    }

    for (RectTransform* control : TouchControlSet::BuildControls(panel)) {
        hud.controls.push_back(control);
        if (control->gameObject()->name == "AidButton")
            hud.aidkits = Label("HealthText", control, kBottomRight, {-12, 12}, {30, 24}, "0", 18);
    }
}

// The layout loader: hidden copies of the controls and their default places, under the HUD
// canvas so that a stored pixel means the same spot as in the menu's editor. It places the
// controls when the match starts, then shows the HUD canvas; "ControlLoading" applies the
// layout again half a second later.
void ControlLayoutLoader(Transform* canvasTransform, Canvas* canvas, MatchHud& hud) {
    RectTransform* holder = Fill("ControlLayout", canvasTransform);
    MyControlLayout* layout = holder->gameObject()->AddComponent<MyControlLayout>();
    layout->inMenu = false;
    for (RectTransform* control : hud.controls) layout->Controls.push_back(control);
    TouchControlSet::BuildCopies(holder, canvas);
    layout->defaultControls = TouchControlSet::BuildDefaults(holder);
    layout->mainCanvas = canvas;
    canvas->SetEnabled(false);
    GameObject* loading = GameObject::Create("ControlLoading", hud.rig->transform());
    loading->AddComponent<OnLoadMyControls>()->controlLoader = layout;
    hud.controlLayout = layout;
}

// The HUD is built after the player; the player's component then takes its parts, except
// the aid-kit counter, which it finds at its own path when it starts.
void ConnectPlayer(const MatchHud& hud) {
    GameObject* player = GameObject::Find("Player");
    PlayerHealthManager* health = player ? player->GetComponent<PlayerHealthManager>() : nullptr;
    if (!health) return;
    health->healthBar = hud.healthBar;
    Ref<Text>* counters[] = {&health->Ammo_9Text, &health->Ammo_45Text, &health->Ammo_556Text,
                             &health->Ammo_762Text, &health->Ammo_12GuageText};
    for (int i = 0; i < 5; ++i) *counters[i] = hud.ammo[i];
}

// The crosshair: a picture drawn here, placed at the screen centre by the player's aiming
// behaviour, which also swaps its picture. Four strokes with a dark rim around an open
// centre dot, 64 px (32 px on screen at the default scale).
std::shared_ptr<Sprite> CrosshairPicture() {
    const int n = 64, mid = n / 2;
    auto t = std::make_shared<Texture>();
    t->name = "Crosshair";
    t->width = t->height = n;
    t->rgba.assign((size_t)n * n * 4, 0);
    auto inStroke = [&](int x, int y, int pad) {
        const int dx = std::abs(x - mid), dy = std::abs(y - mid);
        const bool arm = (dx <= 1 + pad && dy >= 8 - pad && dy <= 26 + pad) ||
                         (dy <= 1 + pad && dx >= 8 - pad && dx <= 26 + pad);
        return arm || (dx <= 1 + pad && dy <= 1 + pad);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &t->rgba[((size_t)y * n + x) * 4];
            if (inStroke(x, y, 0))
                p[0] = p[1] = p[2] = p[3] = 255;
            else if (inStroke(x, y, 1))
                p[3] = 160;  // the rim stays black
        }
    return Sprite::Create(t, {}, {0.5f, 0.5f}, "Crosshair");
}

void Crosshair(Transform* canvas) {
    Image* image = Panel("Crosshair", canvas, kCentre, {0, 0}, {32, 32}, Color::white());
    image->raycastTarget = false;
    GameObject* player = GameObject::Find("Player");
    AimBehaviour* aim = player ? player->GetComponent<AimBehaviour>() : nullptr;
    if (!aim) {
        image->sprite = CrosshairPicture();
        return;
    }
    aim->crosshair = CrosshairPicture();
    aim->crosshairImage = image;
}
// F3 shows what the nearest bots are doing and why, under the minimap.
void BotDebugLine(Transform* canvas) {
    Text* line =
        Label("BotDebug", canvas, kTopLeft, {20, -270}, {900, 90}, "", 14, Color(1, 1, 0.6f, 1));
    line->rectTransform()->pivot = {0, 1};
    line->alignment = TextAnchor::UpperLeft;
    line->raycastTarget = false;
    line->gameObject()->SetActive(false);
    canvas->gameObject()->AddComponent<BotDebugOverlay>()->text = line;
}

// Shown by the zone: a red tint while the player is outside, a message when a shrink begins.
void ZoneOverlays(Transform* canvas, MatchHud& hud) {
    RectTransform* screen = Fill("ZoneScreen", canvas);
    Image* tint = screen->gameObject()->AddComponent<Image>();
    tint->color = Color(0.8f, 0.05f, 0.05f, 0.25f);
    tint->raycastTarget = false;
    screen->gameObject()->SetActive(false);
    hud.zoneScreen = screen->gameObject();
    Text* msg = Label("ZoneWarningMsg", canvas, kTop, {0, -110}, {700, 50}, "ZONE IS SHRINKING", 34,
                      Color(1, 0.25f, 0.2f, 1));
    msg->gameObject()->SetActive(false);
    hud.zoneWarning = msg->gameObject();
}
}  // namespace

MatchHud BuildMatchHud(const std::vector<std::shared_ptr<Sprite>>& gunIcons,
                       std::shared_ptr<Sprite> zoneIcon, const std::vector<ZoneStage>& stages,
                       std::shared_ptr<Sprite> mapPicture) {
    MatchHud hud;
    hud.rig = GameObject::Create("CF2-FPP-Rig");
    RectTransform* canvasRt =
        Node("CF2-Canvas", hud.rig->transform(), kCentre, {0, 0}, {1280, 720});
    Canvas* canvas = canvasRt->gameObject()->AddComponent<Canvas>();
    // Laid out for 1280 x 720 and scaled with the window, like the menu and its layout editor.
    auto* scaler = canvasRt->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    hud.canvas = canvas;
    Transform* c = canvasRt;
    Crosshair(c);
    // Early, so that every other part of the HUD takes pointer events before the controls.
    PlayerControls(c, hud);

    hud.survivors = Label("EnemyCounter", c, kTop, {120, -30}, {160, 40}, "1", 28);
    Label("EnemyCounterLabel", c, kTop, {30, -30}, {120, 40}, "ALIVE", 20,
          Color(0.8f, 0.8f, 0.8f, 1));
    hud.kill = Label("Kill", c, kTop, {-60, -30}, {120, 40}, "0", 28);
    Label("KillLabel", c, kTop, {-140, -30}, {120, 40}, "KILLS", 20, Color(0.8f, 0.8f, 0.8f, 1));
    Label("LevelLabel", c, kTopRight, {-260, -30}, {100, 40}, "RANK", 20,
          Color(0.8f, 0.8f, 0.8f, 1));
    hud.level = Label("Level", c, kTopRight, {-200, -30}, {60, 40}, "1", 28);
    hud.coin =
        Label("Coin", c, kTopRight, {-80, -30}, {160, 40}, "0 / 100", 22, Color(1, 0.85f, 0.2f, 1));

    Image* banner =
        Panel("LevelUp", c, kCentre, {0, 220}, {520, 90}, Color(0.1f, 0.5f, 0.1f, 0.8f));
    Label("Text", banner->transform(), kCentre, {0, 0}, {500, 80}, "RANK UP!", 44,
          Color(1, 0.9f, 0.3f, 1));
    banner->gameObject()->SetActive(false);
    hud.levelUp = banner->gameObject();

    hud.finished = EndPanel("LevelFinished", c, "WINNER!", Color(1, 0.85f, 0.2f, 1), hud.lobbyWin);
    hud.lose = EndPanel("LevelLose", c, "YOU DIED", Color(1, 0.3f, 0.3f, 1), hud.lobbyLose);
    hud.reward = RewardPanel(c);
    PickupList(c);
    hud.killer = KillFeed(c, gunIcons, std::move(zoneIcon));
    hud.minimap = Minimap(c, stages, std::move(mapPicture));
    hud.weaponPanel = WeaponPanel(c);
    ConnectPlayer(hud);

    ZoneOverlays(c, hud);
    BotDebugLine(c);

    Image* hint = Panel("InfoUI", c, kCentre, {0, 250}, {620, 60}, kPanel);
    Label("Text", hint->transform(), kCentre, {0, 0}, {600, 50}, "", 26);
    hint->gameObject()->SetActive(false);
    hud.info = hint->gameObject();
    // The buttons of a few actions, for the device the player last used.
    Text* glyphs = Label("InputGlyphs", c, {0.5f, 0}, {0, 14}, {640, 24}, "", 16,
                         Color(0.9f, 0.9f, 0.9f, 0.85f));
    glyphs->raycastTarget = false;
    glyphs->gameObject()->AddComponent<InputGlyphs>()->text = glyphs;
    ControlLayoutLoader(c, canvas, hud);
    return hud;
}
