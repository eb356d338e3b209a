// The menu scene as it is built: every field the menu and its ad manager name is set, the
// wardrobe's items sit in their panels and groups, nothing to press lies in the banner's
// band, and every control, pressed through the event system, reaches its operation.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "BuildSettings.h"
#include "content/match/Outfit.h"
#include "content/menu/MenuCharacter.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ads/PremiumSetting.h"
#include "game/ads/adManager.h"
#include "game/frontend/InternetMsg.h"
#include "game/frontend/ItemID.h"
#include "game/frontend/LinkOpener.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/StartupMsg.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"
#include "support/LinkRecorder.h"
#include "support/LogCapture.h"
#include "support/SharedCache.h"
#include "support/TempDir.h"

namespace {

// The last of exactly `count` addresses opened, or "" when another number was opened.
std::string LastOpened(const LinkRecorder& links, size_t count) {
    // The count must match before back() is read, so a missing or an extra address gives "" and
    // the caller's comparison with a page fails. The count has to be at least 1: back() may not be
    // called on an empty list.
    const std::vector<std::string> lines = links.Opened(count);
    return lines.size() == count ? lines.back() : std::string();
}

// Store values a test sets before the menu loads; "InitValues" 1 is a later launch.
using StoreInts = std::vector<std::pair<const char*, int>>;

// One menu run on a fresh profile folder.
struct MenuRun {
    // Declared before the runtime, so it is destroyed after it: the folder outlives everything
    // that runs on it.
    TempDir profile;
    Runtime rt;
    // Null until Load has found the menu. It is a plain pointer into the loaded scene, so it must
    // not be used once another scene may have replaced the menu.
    MainMenu* menu = nullptr;

    // premium: the edition setting the startup scene would leave is the premium one.
    void Load(const StoreInts& ints = {{"InitValues", 1}, {"Rate", 1}, {"msg1", 1}},
              bool premium = false) {
        // The store, the cache folder and the scene list are set up first, then the values are
        // written, and only then is the scene loaded. A value written after the load would come
        // too late for what the menu reads while it starts.
        PrefsSystem::Install(rt, profile.str());
        Scenes::SetCacheDir(rt, SharedTestCache());
        Scenes::RegisterAll(rt);
        for (auto [key, value] : ints) PlayerPrefs::SetInt(key, value);
        if (premium)
            GameObject::Create("Edition")->AddComponent<PremiumSetting>()->isPremiumApp = true;
        rt.LoadSceneImmediate(Scenes::Menu);
        rt.RunFrame();
        GameObject* g = GameObject::Find("Menu");
        // A failed ASSERT leaves only this helper, not the test that called it. The test then goes
        // on with menu still null, so this failure is the one to look at first.
        ASSERT_NE(g, nullptr);
        menu = g->GetComponent<MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    void RunFor(float seconds) {
        // Counts game time, not wall time. The loop stops at the first frame at or past the end,
        // so it can run up to one frame longer than asked; zero seconds runs no frame.
        const float end = Time::time() + seconds;
        while (Time::time() < end) rt.RunFrame();
    }
    // A press and release at the middle of the control, then a frame (unless asked not to).
    void Press(GameObject* control, bool frame = true) {
        // Control and Item can hand over null, and a hidden control still has a rectangle. Both
        // cases fail here by name instead of sending a press to whatever else lies at that place.
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->activeInHierarchy()) << control->name << " is hidden";
        // This local hides the member rt, the Runtime. The frame is therefore run by PressAt,
        // where rt is the Runtime again.
        auto* rt = dynamic_cast<RectTransform*>(control->transform());
        ASSERT_NE(rt, nullptr);
        // Only a screen position goes to the event system, never the control itself. A control
        // covered by another at its middle would therefore fail its test, as it would fail a
        // player.
        PressAt(rt->screenRect().center(), frame);
    }
    void PressAt(Vector2 at, bool frame = true) {
        EventSystem* events = EventSystem::current();
        ASSERT_NE(events, nullptr);
        // Down and up use the same pointer, 0, and the same point with no frame between them, so
        // the pair is a press without any movement.
        events->PointerDown(0, at);
        events->PointerUp(0, at);
        // Gives the scene a frame to act on the press before the caller checks the result. A
        // caller passes false when that frame could take away the objects it wants to look at.
        if (frame) rt.RunFrame();
    }
    // A control by its path under the menu object (hidden ones included).
    GameObject* Control(const char* path) {
        Transform* t = menu->transform()->Find(path);
        // EXPECT, because ASSERT needs a function returning void. A wrong path is reported here
        // and null is returned: Press turns that into a failure, but a caller that uses the result
        // directly needs the path to exist.
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    // These three shortcuts dereference the menu's fields, so they may be used only after a Load
    // that succeeded.
    SavePlayerData& Profile() { return *menu->playerData; }
    ClothManager& Outfit() { return *menu->player; }
    adManager& Ads() { return *menu->myAd; }
    ItemID* Item(const Ref<GameObject>& panel, int value) {
        // Hidden items are searched too, so an item can be found while its panel is closed. The
        // match is on the item's value, not its place in the panel, and null means that no item
        // has it.
        for (ItemID* item : panel->GetComponentsInChildren<ItemID>(true))
            if (item->ID == value) return item;
        return nullptr;
    }
    void OpenWardrobe() {
        Press(Control("Main/Wardrobe"));
        RunFor(0.5f);  // the rank checks and the saved item's selection
    }
    // The wardrobe opened on its jacket tab, whose second item (open at rank 0) needs a video.
    ItemID* OpenSecondJacket() {
        // The order matters: the tab can be pressed only once the wardrobe shows, and the item
        // only once its tab's panel does. The item is returned unpressed, so that a test can look
        // at it first.
        OpenWardrobe();
        Press(Control("Wardrobe/TabJACKET"));
        RunFor(0.5f);
        return Item(menu->JacketPanel, 2);
    }
};

// Tests call Load themselves instead of having it in SetUp, because the stored values and the
// edition must be chosen before the scene exists. Each test gets its own folder and runtime.
struct MenuScene : ::testing::Test, MenuRun {};

bool Visible(const Ref<GameObject>& g) {
    // An empty reference counts as not visible, and so does an active object under a hidden
    // parent. EXPECT_FALSE(Visible(x)) therefore passes for an unset field too.
    return g && g->activeInHierarchy();
}
}  // namespace

TEST_F(MenuScene, EveryFieldOfTheMenuAndItsAdManagerIsSet) {
    // "CG" is stored as 1 for the colour grading check on the camera below; the other tests leave
    // it out.
    Load({{"InitValues", 1}, {"Rate", 1}, {"msg1", 1}, {"CG", 1}});
    // The references are turned into flags beside their names, so that one run can list every
    // unset field instead of stopping at the first.
    const std::pair<const char*, bool> objects[] = {
        {"Main", (bool)menu->Main},
        {"SettingMenu", (bool)menu->SettingMenu},
        {"Scene", (bool)menu->Scene},
        {"CamP1", (bool)menu->CamP1},
        {"CamP2", (bool)menu->CamP2},
        {"FacePanel", (bool)menu->FacePanel},
        {"JacketPanel", (bool)menu->JacketPanel},
        {"PantPanel", (bool)menu->PantPanel},
        {"HairPanel", (bool)menu->HairPanel},
        {"HatPanel", (bool)menu->HatPanel},
        {"ShoesPanel", (bool)menu->ShoesPanel},
        {"PrivicyP", (bool)menu->PrivicyP},
        {"Msg", (bool)menu->Msg},
        {"RateReq", (bool)menu->RateReq},
        {"CoinText", (bool)menu->CoinText},
        {"LevelText", (bool)menu->LevelText},
        {"RankIcon", (bool)menu->RankIcon},
        {"CamV", (bool)menu->CamV},
        {"CamH", (bool)menu->CamH},
        {"AimV", (bool)menu->AimV},
        {"AimH", (bool)menu->AimH},
        {"SFX", (bool)menu->SFX},
        {"MUSIC", (bool)menu->MUSIC},
        {"CameraDist", (bool)menu->CameraDist},
        {"LoadingBar", (bool)menu->LoadingBar},
        {"StartButton", (bool)menu->StartButton},
        {"camera", (bool)menu->camera},
        {"player", (bool)menu->player},
        {"playerData", (bool)menu->playerData},
        {"myAd", (bool)menu->myAd},
        {"playerName", (bool)menu->playerName},
        {"MaskRewerObject", (bool)menu->MaskRewerObject},
    };
    for (auto [name, set] : objects) EXPECT_TRUE(set) << name;
    // The loop above only records failures. These fields are dereferenced further down, so the
    // test has to stop here if one of them is missing.
    ASSERT_TRUE(menu->myAd && menu->camera && menu->CamP1 && menu->CamP2);

    // The camera starts at the menu's pose; the wardrobe's is nearer the character.
    EXPECT_EQ(menu->camera->gameObject()->tag, "MainCamera");
    EXPECT_TRUE(menu->camera->gameObject()->GetComponent<Camera>()->colorGrading)
        << "the camera that colour grading (on in this profile) reaches";
    EXPECT_EQ(menu->camera->position(), menu->CamP1->position());
    const Vector3 character = menu->player->transform()->position();
    // Distances are measured to the character's root position, so moving the character can break
    // this as well as moving a camera pose.
    EXPECT_LT(glm::length(menu->CamP2->position() - character),
              glm::length(menu->CamP1->position() - character));

    // Two checks on purpose: there is one toggle for each quality level the engine has, and that
    // number is six. Adding a level needs a new toggle and a change here.
    EXPECT_EQ(menu->GFQ.size(), (size_t)QualitySettings::levelCount());
    EXPECT_EQ(menu->GFQ.size(), 6u);
    EXPECT_EQ(menu->ColorG.size(), 2u);
    for (const auto* list : {&menu->GFQ, &menu->ColorG})
        for (const Ref<Toggle>& t : *list) EXPECT_TRUE(t);
    ASSERT_FALSE(menu->desableObject.empty());
    for (const Ref<GameObject>& g : menu->desableObject) EXPECT_TRUE(g);

    // At least ten badges, no two alike.
    ASSERT_GE(menu->LevelSprite.size(), 10u);
    // The pixel buffers themselves go into the set, so two badges with equal pictures fall
    // together even when they are separate textures. The set is then smaller than the list and the
    // comparison below fails.
    std::set<std::vector<uint8_t>> pictures;
    for (const auto& s : menu->LevelSprite) {
        ASSERT_TRUE(s && s->texture);
        pictures.insert(s->texture->rgba);
    }
    EXPECT_EQ(pictures.size(), menu->LevelSprite.size());

    adManager& ads = Ads();
    EXPECT_TRUE(ads.MainMenu);
    EXPECT_EQ(ads.gameObject()->name, "adManager");
    EXPECT_EQ(ads.transform()->parent(), menu->transform());
    for (const Ref<GameObject>* g : {&ads.adPanel, &ads.adStep1, &ads.adStep2, &ads.adStep3,
                                     &ads.error, &ads.Close, &ads.noComplete})
        EXPECT_TRUE(*g);
    // The unlock panel has to be in this list, since the premium edition's test expects everything
    // in the list to be switched off.
    EXPECT_NE(std::find(menu->desableObject.begin(), menu->desableObject.end(), ads.adPanel),
              menu->desableObject.end());
    EXPECT_NE(menu->GetComponentInChildren<AudioSource>(), nullptr);
    ASSERT_NE(menu->GetComponentInChildren<AudioSource>(), nullptr);
    EXPECT_NE(menu->GetComponentInChildren<AudioSource>()->clip, nullptr);

    // The startup message and the news picture behind its link.
    StartupMsg* startup = menu->GetComponentInChildren<StartupMsg>(true);
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(startup->id, 1);
    EXPECT_TRUE(startup->msg);
    InternetMsg* news = menu->GetComponentInChildren<InternetMsg>(true);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->url, ZONEFALL_INTERNET_MSG_URL);
    ASSERT_TRUE(news->image);
    // The link may sit on the news object itself or on one above it. The button has to be on the
    // same object as the link, which the last check of this test covers.
    LinkOpener* link = news->GetComponentInParent<LinkOpener>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->link, ZONEFALL_LINK_OPENER_PAGE);
    EXPECT_NE(link->GetComponent<Button>(), nullptr);
}

TEST_F(MenuScene, SlidersCoverTheirSettingsRanges) {
    Load();
    struct Range {
        const char* name;
        // A pointer to the menu's field rather than to a slider, so the table can be written
        // without touching the scene and the slider is fetched in the loop, where a null one is
        // reported under its name.
        Ref<Slider> MainMenu::*slider;
        float lo, hi;
    };
    const Range ranges[] = {
        {"CamH", &MainMenu::CamH, 0.1f, 2},
        {"CamV", &MainMenu::CamV, 0.1f, 2},
        {"AimH", &MainMenu::AimH, 0.1f, 2},
        {"AimV", &MainMenu::AimV, 0.1f, 2},
        {"SFX", &MainMenu::SFX, 0, 1},
        {"MUSIC", &MainMenu::MUSIC, 0, 1},
        {"CameraDist", &MainMenu::CameraDist, 100, 1000},
        {"LoadingBar", &MainMenu::LoadingBar, 0, 1},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.name);
        Slider* s = (menu->*(r.slider)).get();
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->minValue, r.lo);
        EXPECT_FLOAT_EQ(s->maxValue, r.hi);
    }
    // Each settings slider has its caption beside it.
    for (int i = 0; i < 7; ++i) {
        // Seven rows, not eight: the last row of the table is the loading bar, which needs no
        // caption. A new settings slider must go before that row, and the 7 must grow with it.
        Slider* s = (menu->*(ranges[i].slider)).get();
        // The caption is a sibling of the slider, so it is looked up through the parent.
        Transform* caption = s->transform()->parent()->Find("Caption");
        ASSERT_NE(caption, nullptr) << ranges[i].name;
        EXPECT_FALSE(caption->gameObject()->GetComponent<Text>()->text.empty());
    }
}

TEST_F(MenuScene, WardrobeItemsSitInTheirPanelsAndGroups) {
    Load();
    struct SlotCase {
        const char* slot;
        Ref<GameObject> MainMenu::*panel;
        size_t pieces;  // items the slot's list offers
    };
    const ClothManager& outfit = Outfit();
    // The expected numbers come from the character's own lists, so a piece added without its
    // wardrobe item fails here. Hair has one item more than there are styles. Hats fill the
    // HatsHelmet places from 3 up to the one before kFirstHairStyle, which makes kFirstHairStyle -
    // 3 of them.
    const SlotCase slots[] = {
        {"face", &MainMenu::FacePanel, outfit.Head.size()},
        {"jacket", &MainMenu::JacketPanel, outfit.Jackets.size()},
        {"pants", &MainMenu::PantPanel, outfit.Pants.size()},
        {"hair", &MainMenu::HairPanel, Outfit::kHairStyles + 1},  // and "none"
        {"hat", &MainMenu::HatPanel, Outfit::kFirstHairStyle - 3},
        {"shoes", &MainMenu::ShoesPanel, outfit.Shoes.size()},
    };
    std::set<ToggleGroup*> groups;
    // Filled by the hair row and compared by the hat row, so hair must stay ahead of hats in the
    // table.
    ToggleGroup* hairGroup = nullptr;
    for (const SlotCase& c : slots) {
        SCOPED_TRACE(c.slot);
        GameObject* panel = (menu->*(c.panel)).get();
        const std::vector<ItemID*> items = panel->GetComponentsInChildren<ItemID>(true);
        ASSERT_EQ(items.size(), c.pieces);
        ToggleGroup* group = nullptr;
        std::set<int> values;
        // Starts at 0 for each panel. Neighbouring items may share a level, as 0, 0, 2, 2, 5
        // would; only a drop fails.
        int lastLevel = 0;
        for (ItemID* item : items) {
            SCOPED_TRACE(item->ID);
            Toggle* toggle = item->GetComponent<Toggle>();
            ASSERT_NE(toggle, nullptr);
            ASSERT_NE(toggle->group(), nullptr);
            // The first item's group becomes the one that the rest of the panel is held to.
            if (!group) group = toggle->group();
            EXPECT_EQ(toggle->group(), group) << "one group per panel";
            // insert reports false for a value already in the set, so a repeated ID fails at its
            // second item.
            EXPECT_TRUE(values.insert(item->ID).second) << "values are unique";
            EXPECT_GE(item->unlockLevel, lastLevel) << "levels rise along the panel";
            lastLevel = item->unlockLevel;
            // The lock label is the first text, the one the item binds.
            Text* first = item->GetComponentInChildren<Text>(true);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->gameObject()->name, "Lock");
        }
        EXPECT_EQ(items.front()->unlockLevel, 0) << "the first item is open from the start";
        EXPECT_GT(items.back()->unlockLevel, 0) << "later items wait for a rank";
        // The hat row must not go through the insert below: its group is already in the set from
        // the hair row, so the insert would report a repeat.
        if (c.panel == &MainMenu::HatPanel) {
            EXPECT_EQ(group, hairGroup) << "hair and hats share one group";
        } else {
            EXPECT_TRUE(groups.insert(group).second) << "a group of its own";
            if (c.panel == &MainMenu::HairPanel) hairGroup = group;
        }
    }
    // Hair and hat values both name HatsHelmet pieces past the helmets: the hats, then the
    // hair styles (or none).
    for (ItemID* item : menu->HatPanel->GetComponentsInChildren<ItemID>(true)) {
        // An item's value is one more than the index of its piece, as 0 is kept for "none". The
        // lowest hat value is thus 4, for index 3, and the highest equals kFirstHairStyle.
        const int piece = item->ID - 1;
        EXPECT_GE(piece, 3);
        EXPECT_LT(piece, Outfit::kFirstHairStyle);
    }
    for (ItemID* item : menu->HairPanel->GetComponentsInChildren<ItemID>(true)) {
        const int piece = item->ID - 1;
        // The "none" item has value 0, which would give index -1, so it is left out before the
        // range checks.
        if (item->ID == 0) continue;
        EXPECT_GE(piece, Outfit::kFirstHairStyle);
        // ASSERT rather than EXPECT, because the next line uses this index to read the list.
        ASSERT_LT(piece, (int)outfit.HatsHelmet.size());
        // rfind with position 0 looks at the very start of the name only, so this holds just when
        // the name begins with "Hair".
        EXPECT_EQ(outfit.HatsHelmet[piece]->name.rfind("Hair", 0), 0u);
    }
}

TEST_F(MenuScene, AdBadgesMarkTheVideoLockedItemsOnly) {
    Load();
    struct PanelCase {
        Ref<GameObject> MainMenu::*panel;
        bool videos;  // whether the slot's items past the first need a video
    };
    const PanelCase panels[] = {{&MainMenu::FacePanel, false}, {&MainMenu::JacketPanel, true},
                                {&MainMenu::PantPanel, true},  {&MainMenu::HairPanel, true},
                                {&MainMenu::HatPanel, true},   {&MainMenu::ShoesPanel, true}};
    size_t badges = 0;
    for (const PanelCase& p : panels)
        for (ItemID* item : (menu->*(p.panel))->GetComponentsInChildren<ItemID>(true)) {
            SCOPED_TRACE(item->gameObject()->name);
            Transform* badge = item->transform()->Find("AdBadge");
            // Value 1 is a slot's first piece and needs no video, so jacket 1 has no badge and
            // jacket 2 has one. Hat values begin at 4, so every hat has a badge, and in the hair
            // panel only "none", value 0, goes without.
            EXPECT_EQ(badge != nullptr, p.videos && item->ID > 1);
            if (!badge) continue;
            ++badges;
            // The list holds references, so the badge is wrapped in one to be compared with its
            // entries.
            EXPECT_NE(std::find(menu->desableObject.begin(), menu->desableObject.end(),
                                Ref<GameObject>(badge->gameObject())),
                      menu->desableObject.end());
        }
    // Every badge was found in the list above, and the unlock panel is the one entry more.
    // Anything else added to the list, which the premium edition hides, breaks this count.
    EXPECT_EQ(badges + 1, menu->desableObject.size()) << "the badges and the unlock panel";
}

TEST_F(MenuScene, ThePremiumEditionHidesTheBadgesAndTheUnlockPanel) {
    Load({{"InitValues", 1}, {"Rate", 1}, {"msg1", 1}}, true);
    ASSERT_TRUE(PremiumSetting::IsPremium());
    for (const Ref<GameObject>& g : menu->desableObject) {
        // Stops at an empty entry, since the next line dereferences it.
        ASSERT_TRUE(g);
        // activeSelf, not activeInHierarchy: the wardrobe is still closed, so a badge in it would
        // count as inactive even if nothing had switched it off.
        EXPECT_FALSE(g->activeSelf()) << g->name;
    }
    // Every item can be worn without a video: a hat far past the first.
    OpenWardrobe();
    Press(Control("Wardrobe/TabHAT"));
    RunFor(0.5f);
    // Value 4 means HatsHelmet index 3. No unlock value was stored for any hat, so wearing it
    // without the unlock panel depends on the edition alone.
    ItemID* hat = Item(menu->HatPanel, 4);
    ASSERT_NE(hat, nullptr);
    Press(hat->gameObject());
    EXPECT_EQ(menu->HAT, 4);
    EXPECT_FALSE(Visible(Ads().adPanel));
}

TEST_F(MenuScene, NothingToPressLiesInTheBannerBand) {
    Load();
    // Controls on closed panels are included, because they take up the same places once their
    // panel opens.
    std::vector<Selectable*> controls =
        menu->gameObject()->GetComponentsInChildren<Selectable>(true);
    // Guards the loop below, which would pass without checking anything if the search came back
    // empty. It is a lower limit, not the exact number of controls.
    ASSERT_GT(controls.size(), 50u);
    for (Selectable* s : controls) {
        RectTransform* r = s->rectTransform();
        ASSERT_NE(r, nullptr);
        // Measured in the canvas's own units, not in screen pixels. A control may start exactly at
        // 50.
        EXPECT_GE(r->canvasRect().yMin(), 50.f) << s->gameObject()->name;
    }
}

TEST_F(MenuScene, MainPanelButtonsReachTheirOperations) {
    // Made before the menu loads, so that an address opened during the load would be counted too
    // and upset the numbers below.
    LinkRecorder links;
    Load();
    const std::pair<const char*, const char*> pages[] = {
        {"Main/RateUs", ZONEFALL_STORE_PAGE},
        {"Main/Privacy", ZONEFALL_PRIVACY_PAGE},
        {"Main/Channel", ZONEFALL_CHANNEL_PAGE},
        {"Main/MoreGames", ZONEFALL_OTHER_GAME_PAGE},
    };
    size_t opened = 0;
    for (auto [button, address] : pages) {
        SCOPED_TRACE(button);
        Press(Control(button));
        // The count runs over the whole test: after the third button exactly three addresses must
        // have been opened. A button that opens nothing, or two pages, fails at its own row.
        EXPECT_EQ(LastOpened(links, ++opened), address);
    }

    InputField* name = menu->playerName.get();
    Press(name->gameObject());
    // Typing makes sense only in a focused field, so the test stops here if the press did not give
    // it the focus.
    ASSERT_TRUE(name->isFocused());
    // Cleared first, because AppendText adds to what the field already holds. Submit ends the
    // edit, and after it the name is read back from the profile and not from the field.
    name->SetText("");
    name->AppendText("Kestrel");
    name->Submit();
    EXPECT_EQ(Profile().loadName(), "Kestrel");

    Press(Control("Main/Exit"));
    // The request is only a flag here. The test runs its frames itself, so the menu is still there
    // for the Play button.
    EXPECT_TRUE(rt.quitRequested);

    // Checked before the next frame: the match may have replaced the menu by then.
    Press(Control("Main/Play"), false);
    EXPECT_TRUE(menu->isLoading());
    EXPECT_TRUE(menu->LoadingBar->gameObject()->activeInHierarchy());
}

TEST_F(MenuScene, WardrobeTabsShowTheirPanelAndSelectTheSavedItem) {
    // The saved items past each slot's first were unlocked by videos.
    Load({{"InitValues", 1},
          {"Rate", 1},
          {"msg1", 1},
          {"Rank", 9},
          {"Jacket", 2},
          {"Jacket1", 1},
          {"Pant", 3},
          {"Pants2", 1},
          {"hat", 5},
          {"HatHel4", 1},
          {"Shoes", 1},
          {"Head", 2}});
    OpenWardrobe();
    EXPECT_FALSE(Visible(menu->Main));
    EXPECT_TRUE(Visible(menu->FacePanel));
    EXPECT_EQ(menu->CamPos, 1);

    struct Tab {
        const char* button;
        Ref<GameObject> MainMenu::*panel;
        int saved;
    };
    // The face panel is already open when the wardrobe opens, so its tab comes last and has to
    // bring the panel back. A saved value of -1 means that no item is expected to be selected.
    const Tab tabs[] = {{"Wardrobe/TabJACKET", &MainMenu::JacketPanel, 2},
                        {"Wardrobe/TabPANTS", &MainMenu::PantPanel, 3},
                        {"Wardrobe/TabHAT", &MainMenu::HatPanel, 5},
                        {"Wardrobe/TabHAIR", &MainMenu::HairPanel, -1},
                        {"Wardrobe/TabSHOES", &MainMenu::ShoesPanel, 1},
                        {"Wardrobe/TabFACE", &MainMenu::FacePanel, 2}};
    const Ref<GameObject> MainMenu::*all[] = {&MainMenu::FacePanel, &MainMenu::JacketPanel,
                                              &MainMenu::PantPanel, &MainMenu::HairPanel,
                                              &MainMenu::HatPanel,  &MainMenu::ShoesPanel};
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.button);
        Press(Control(tab.button));
        // Compares the panel's field with the tab's, so at each step the tab's own panel must show
        // and the other five must not.
        for (auto panel : all) EXPECT_EQ(Visible(menu->*panel), panel == tab.panel);
        // The saved item is selected some time after its panel opens, so the toggle is read only
        // after this wait.
        RunFor(0.5f);
        if (tab.saved < 0) continue;  // the saved hat is not a hair style
        ItemID* saved = Item(menu->*(tab.panel), tab.saved);
        ASSERT_NE(saved, nullptr);
        EXPECT_TRUE(saved->isOn());
    }
}

TEST_F(MenuScene, ItemTogglesDressTheCharacterAndBackSavesTheOutfit) {
    // "Pants1" is the unlock for pants 2, the only pick below that needs a video. Rank 9 is stored
    // so that the items' levels do not hold the picks back.
    Load({{"InitValues", 1}, {"Rate", 1}, {"msg1", 1}, {"Rank", 9}, {"Pants1", 1}});
    OpenWardrobe();
    struct Pick {
        const char* tab;
        Ref<GameObject> MainMenu::*panel;
        int value;
        // The menu's number for the slot and the character's list of pieces are checked
        // separately: the first shows that the choice was taken, the second that the piece is
        // worn.
        int MainMenu::*field;
        std::vector<Ref<GameObject>> ClothManager::*pieces;
    };
    const Pick picks[] = {
        {"Wardrobe/TabFACE", &MainMenu::FacePanel, 3, &MainMenu::HEAD, &ClothManager::Head},
        {"Wardrobe/TabJACKET", &MainMenu::JacketPanel, 1, &MainMenu::JACKET,
         &ClothManager::Jackets},
        {"Wardrobe/TabPANTS", &MainMenu::PantPanel, 2, &MainMenu::PANT, &ClothManager::Pants},
        {"Wardrobe/TabSHOES", &MainMenu::ShoesPanel, 1, &MainMenu::SHOES, &ClothManager::Shoes},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.tab);
        Press(Control(p.tab));
        RunFor(0.5f);
        ItemID* item = Item(menu->*(p.panel), p.value);
        ASSERT_NE(item, nullptr);
        Press(item->gameObject());
        EXPECT_EQ(menu->*(p.field), p.value);
        // Values count from 1 and the lists from 0, so face 3 is Head[2].
        EXPECT_TRUE(((Outfit().*(p.pieces))[p.value - 1])->activeSelf());
    }
    // The mask: the rating was given, so its toggle can be used.
    Toggle* mask = Control("Wardrobe/Mask")->GetComponent<Toggle>();
    ASSERT_TRUE(mask->IsInteractable());
    Press(mask->gameObject());
    EXPECT_EQ(Profile().maskON, 1);
    EXPECT_TRUE(Outfit().Mask[0]->activeSelf());

    Press(Control("Wardrobe/Back"));
    EXPECT_TRUE(Visible(menu->Main));
    EXPECT_FALSE(Control("Wardrobe")->activeSelf());
    EXPECT_EQ(menu->CamPos, 2);
    // The stored values are the items' own, counted from 1 like the menu's fields, and not list
    // indexes.
    EXPECT_EQ(PlayerPrefs::GetInt("Head"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Pant"), 2);
}

TEST_F(MenuScene, AVideoLockedItemOpensTheUnlockPanel) {
    Load();
    ItemID* second = OpenSecondJacket();
    ASSERT_NE(second, nullptr);
    Press(second->gameObject());
    adManager& ads = Ads();
    // The panel remembers the unlock key of the item it was opened for: jacket 2 has index 1,
    // hence "Jacket1".
    EXPECT_EQ(ads.UID, "Jacket1");
    EXPECT_TRUE(Visible(ads.adPanel));
    EXPECT_TRUE(Visible(ads.adStep1));
    EXPECT_EQ(menu->JACKET, 0) << "not worn before the video";

    Press(ads.adStep1->transform()->Find("Watch")->gameObject());
    EXPECT_FALSE(Visible(ads.adStep1));
    EXPECT_TRUE(Visible(ads.adStep2));

    // Switched on by hand, because Press refuses a hidden control and this test does not wait for
    // the ad's steps to show it.
    ads.Close->SetActive(true);
    Press(ads.Close.get());
    EXPECT_TRUE(ads.Closed);
    EXPECT_FALSE(Visible(ads.adPanel));
}

// A video watched to its end: the success step closes with its own OK (the panel's CLOSE is
// hidden then), and the item's "AD" badge goes at once, in the same visit.
TEST_F(MenuScene, AnUnlockedItemLosesItsBadgeAndItsSuccessStepClosesWithOk) {
    Load();
    ItemID* second = OpenSecondJacket();
    ASSERT_NE(second, nullptr);
    Transform* badge = second->transform()->Find("AdBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    Press(second->gameObject());
    adManager& ads = Ads();
    // Reports the end of the video directly, so no ad has to be played. true means that it was
    // watched to the end, false that it was closed early.
    ads.CompleteMethod(true, "");
    EXPECT_TRUE(Visible(ads.adStep3));
    EXPECT_FALSE(Visible(ads.Close));
    // The badge is taken away by a later update and not by the call itself, so some frames must
    // pass while the success step is still open.
    RunFor(0.1f);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    Press(ads.adStep3->transform()->Find("Ok")->gameObject());
    EXPECT_FALSE(Visible(ads.adPanel));

    // Closed early: the not-completed step has its OK too, and the badge stays.
    ItemID* third = Item(menu->JacketPanel, 3);
    ASSERT_NE(third, nullptr);
    Press(third->gameObject());
    ads.CompleteMethod(false, "");
    EXPECT_TRUE(Visible(ads.noComplete));
    RunFor(0.1f);
    // Looked at after the same wait as for the second jacket, so a badge that went away late would
    // be noticed.
    EXPECT_TRUE(third->transform()->Find("AdBadge")->gameObject()->activeSelf());
    Press(ads.noComplete->transform()->Find("Ok")->gameObject());
    EXPECT_FALSE(Visible(ads.adPanel));
}

TEST_F(MenuScene, SettingsControlsReachTheirOperations) {
    // Starts before the menu so that the "Saved" line, checked near the end, is captured.
    LogCapture log;
    Load();
    Press(Control("Main/Settings"));
    EXPECT_TRUE(Visible(menu->SettingMenu));
    EXPECT_FALSE(Visible(menu->Main));
    EXPECT_FALSE(Visible(menu->Scene));

    // A press at either end of a track takes that end's value into the profile.
    struct SliderCase {
        Ref<Slider> MainMenu::*slider;
        float SavePlayerData::*field;
    };
    const SliderCase sliders[] = {
        {&MainMenu::CamH, &SavePlayerData::CamSX},
        {&MainMenu::CamV, &SavePlayerData::CamSY},
        {&MainMenu::AimH, &SavePlayerData::AimSX},
        {&MainMenu::AimV, &SavePlayerData::AimSY},
        {&MainMenu::SFX, &SavePlayerData::SFX},
        {&MainMenu::MUSIC, &SavePlayerData::MUSIC},
        {&MainMenu::CameraDist, &SavePlayerData::CamDist},
    };
    for (const SliderCase& c : sliders) {
        Slider* s = (menu->*(c.slider)).get();
        SCOPED_TRACE(s->gameObject()->name);
        const Rect track = s->rectTransform()->screenRect();
        // The far end first: a press on the handle (at the lowest value here) moves nothing.
        PressAt({track.xMax() - 1, track.center().y});
        EXPECT_NEAR(Profile().*(c.field), s->maxValue, 0.02f * (s->maxValue - s->minValue));
        PressAt({track.xMin() + 2, track.center().y});
        EXPECT_NEAR(Profile().*(c.field), s->minValue, 0.02f * (s->maxValue - s->minValue));
    }
    // Each level differs from the one pressed before it, so a press that did nothing would leave
    // the old level and be seen.
    for (int level : {4, 0, 5}) {
        Press(menu->GFQ[level]->gameObject());
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
        EXPECT_EQ(Profile().GraphicsQuility, level);
    }
    for (int grading : {0, 1}) {
        Press(menu->ColorG[grading]->gameObject());
        EXPECT_EQ(Profile().ColorGrading, grading);
    }
    // Saving leaves the settings open: the Back button is pressed next, and Press would fail if it
    // were hidden.
    Press(Control("SettingMenu/Save"));
    EXPECT_TRUE(log.Contains("Saved"));
    Press(Control("SettingMenu/Back"));
    EXPECT_TRUE(Visible(menu->Main));
    EXPECT_FALSE(Visible(menu->SettingMenu));
    EXPECT_TRUE(Visible(menu->Scene));
}

TEST(MenuScenePrompts, CloseFromTheirButtons) {
    struct PromptCase {
        const char* what;
        // An empty store is a first launch, which brings up the privacy notice. The later launch
        // has no "Rate" value, so the rating request comes, and its "msg1" keeps the startup
        // message out of the way.
        StoreInts store;
        Ref<GameObject> MainMenu::*prompt;
        const char* button;
        const char* opens;  // the page the button opens, if any
    };
    const StoreInts laterLaunch = {{"InitValues", 1}, {"msg1", 1}};
    const PromptCase cases[] = {
        {"privacy policy read",
         {},
         &MainMenu::PrivicyP,
         "PrivicyP/Box/Policy",
         ZONEFALL_PRIVACY_PAGE},
        {"privacy accepted", {}, &MainMenu::PrivicyP, "PrivicyP/Box/Accept", nullptr},
        {"rating later", laterLaunch, &MainMenu::RateReq, "RateReq/Box/Later", nullptr},
        {"rating given", laterLaunch, &MainMenu::RateReq, "RateReq/Box/Rate", ZONEFALL_STORE_PAGE},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.what);
        LinkRecorder links;
        // A new recorder and a new menu for every row: nothing stored or opened by one prompt
        // reaches the next, and the expected count of addresses is always 1.
        MenuRun scene;
        scene.Load(c.store);
        MainMenu* m = scene.menu;
        scene.RunFor(2.1f);
        ASSERT_TRUE(Visible(m->*(c.prompt)));
        const bool privacy = c.prompt == &MainMenu::PrivicyP;
        EXPECT_EQ(Visible(m->Msg), privacy) << "the welcome line comes with the notice only";
        scene.Press(scene.Control(c.button));
        if (c.opens) {
            EXPECT_EQ(LastOpened(links, 1), c.opens);
        }
        if (privacy && c.opens) {  // reading the policy leaves the notice up
            EXPECT_TRUE(Visible(m->PrivicyP));
            continue;
        }
        EXPECT_FALSE(Visible(m->*(c.prompt)));
        EXPECT_FALSE(Visible(m->Msg));
        // Past this line only the "rating given" row is left: the policy row has already gone on
        // to the next case, and the other two open no page.
        if (!c.opens) continue;
        // Five seconds after the store page opened, the mask's notice; OK closes it.
        scene.RunFor(5.1f);
        ASSERT_TRUE(Visible(m->MaskRewerObject));
        scene.Press(scene.Control("MaskRewerObject/Box/Ok"));
        EXPECT_FALSE(Visible(m->MaskRewerObject));
    }
}

TEST(MenuSceneStartupMessage, ShowsAtThreeSecondsAndClosesOrStaysAway) {
    struct MessageCase {
        const char* button;
        int stored;             // "msg1" afterwards
        bool holderStaysShown;  // DON'T SHOW AGAIN hides the whole StartupMsg object
    };
    const MessageCase cases[] = {{"StartupMsg/Message/Close", 0, true},
                                 {"StartupMsg/Message/DontShowAgain", 1, false}};
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.button);
        MenuRun scene;
        // "Rate" is stored to keep the rating request from covering the message, and "msg1" is
        // left out so that the message is due.
        scene.Load({{"InitValues", 1}, {"Rate", 1}});
        GameObject* message = scene.Control("StartupMsg/Message");
        // The two waits sit on either side of the three-second mark: at about 2.8 s the message
        // must still be hidden, and at about 3.2 s it must show.
        scene.RunFor(2.8f);
        EXPECT_FALSE(message->activeSelf());
        scene.RunFor(0.4f);
        ASSERT_TRUE(Visible(message));
        scene.Press(scene.Control(c.button));
        EXPECT_FALSE(Visible(message));
        EXPECT_EQ(PlayerPrefs::GetInt("msg1"), c.stored);
        // Reads the holder's own state, as the message inside it is hidden in both cases and could
        // not tell them apart.
        EXPECT_EQ(scene.Control("StartupMsg")->activeSelf(), c.holderStaysShown);
    }
}
