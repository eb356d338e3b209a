/*
 * Builds a whole menu scene in its constructor without running a frame, which leaves a test room
 * to set stored values or change fields first. The test then moves game time in whole frames and
 * either calls the menu's operations or taps toggles. A tap travels from the toggle through its
 * listener to the menu's select operation, and the result is read back from which clothing pieces
 * are active. The helpers share the scene's raw pointers, which hold only while the menu scene is
 * loaded.
 */
#pragma once
// A small menu scene on a profile folder: the menu object (MainMenu, its click sound and the
// "adManager" child) created before "PlayerData", as the menu scene orders them; "PlayerMenu"
// with a ClothManager over plain pieces; the edition; a camera with its two poses; the menu's
// texts, badges, name field and loading bar; and one wardrobe panel per slot whose item
// toggles call the slot's select operation with their value, as the scene binds them.
// Store values set with PlayerPrefs before the first frame are what the menu loads.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ads/PremiumSetting.h"
#include "game/ads/adManager.h"
#include "game/frontend/ItemID.h"
#include "game/frontend/MainMenu.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"

// Hair and Hat are two tabs over one choice: they share a toggle group, the menu's HAT field and
// one list of pieces, so the switches below let both fall into the same default.
enum class Slot { Head, Jacket, Pants, Shoes, Hair, Hat };

// Tests name only the options they change, and designated initialisers must follow the order of
// these fields. Turning off a "with" flag leaves that object out of the scene and its fixture
// pointer null.
struct MenuOptions {
    bool premium = false;
    bool withPlayerMenu = true;
    bool withPlayerData = true;
    bool withAd = true;
    int badges = 10;
};

// The fixture deletes none of the objects it points to; they belong to the scene. A test that
// loads another scene should hold a Ref instead.
struct MenuFixture {
    Runtime rt;
    MainMenu* menu = nullptr;
    SavePlayerData* data = nullptr;
    // Null without the PlayerMenu option, and then Worn and WornMask must not be called, as both
    // read its lists unchecked.
    ClothManager* cloth = nullptr;
    adManager* ad = nullptr;
    Transform* camera = nullptr;
    Transform* camP1 = nullptr;
    Transform* camP2 = nullptr;
    GameObject* adBadge = nullptr;  // one of the objects the premium edition hides
    Toggle* maskToggle = nullptr;
    std::map<Slot, GameObject*> panels;
    // Item values per slot; hair and hats share the hat slot's values and one group.
    std::map<Slot, std::vector<int>> values = {
        {Slot::Head, {0, 1, 2, 3}},  {Slot::Jacket, {0, 1, 2, 3}}, {Slot::Pants, {0, 1, 2, 3}},
        {Slot::Shoes, {0, 1, 2, 3}}, {Slot::Hair, {1, 2, 3}},      {Slot::Hat, {4, 5, 6}},
    };
    // unlockLevel of an item by value, unless a test sets its own.
    static int DefaultUnlockLevel(int value) { return value <= 1 ? 0 : value == 2 ? 2 : 4; }

    MenuFixture(const std::string& profileFolder, const MenuOptions& o = {}) {
        // Comes first so that every later PlayerPrefs call in the test goes to this test's own
        // folder.
        PrefsSystem::Install(rt, profileFolder);
        AudioSystem::Install(rt);
        GameObject* edition = GameObject::Create("Edition");
        edition->AddComponent<PremiumSetting>()->isPremiumApp = o.premium;

        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        camera = cam->transform();
        // Starts exactly at CamP1's position, so a move to CamP2 shows as a change on all three
        // axes.
        camera->SetPosition({0, 1, -5});
        camP1 = GameObject::Create("CamP1")->transform();
        camP1->SetPosition({0, 1, -5});
        camP2 = GameObject::Create("CamP2")->transform();
        camP2->SetPosition({2, 1.5f, -2});

        GameObject* menuObject = GameObject::Create("Menu");
        menu = menuObject->AddComponent<MainMenu>();
        // The click source is a child of the menu object. Its clip is 441 silent samples; tests
        // recognise it by the name "Click".
        GameObject* sound = GameObject::Create("Click", menuObject->transform());
        sound->AddComponent<AudioSource>()->clip =
            AudioClip::Create("Click", std::vector<float>(441, 0.f));
        if (o.withAd)
            ad =
                GameObject::Create("adManager", menuObject->transform())->AddComponent<adManager>();

        if (o.withPlayerData)
            data = GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
        if (o.withPlayerMenu) cloth = BuildCharacter();
        // Both builders fill in fields of the menu, and the first also hands over the camera
        // poses, so those objects must exist by now.
        BuildScreens(o);
        BuildWardrobe();
    }

    // ---- driving the scene
    void RunUntil(double seconds) {
        while (Time::timeAsDouble() + 1e-6 < seconds) rt.RunFrame();
    }
    // Time advances in whole frames, so the run may end up to a frame late. The small tolerance in
    // RunUntil stops rounding in the summed time from costing an extra frame.
    void RunFor(double seconds) { RunUntil(Time::timeAsDouble() + seconds); }
    // A tap on a toggle: flips it when it is interactable, as a click does.
    static void Tap(Toggle* t) {
        PointerEventData click;
        t->OnPointerClick(click);
    }
    // The wardrobe tab of a slot: its panel shows, then the tab operation runs, and the
    // items' checks and the selection (0.2 s each) have run.
    void OpenTab(Slot s) {
        for (auto& [slot, panel] : panels) panel->SetActive(slot == s);
        TabOperation(s);
        // Leaves a margin over the 0.2 s waits without moving a test's clock much.
        RunFor(0.3);
    }
    // Runs the tab operation alone, without switching panels or letting time pass, for use where
    // OpenTab would do too much.
    void TabOperation(Slot s) {
        switch (s) {
            case Slot::Head:
                menu->OnHead();
                break;
            case Slot::Jacket:
                menu->OnJacket();
                break;
            case Slot::Pants:
                menu->OnPant();
                break;
            case Slot::Shoes:
                menu->OnShoes();
                break;
            case Slot::Hair:
                menu->OnHair();
                break;
            case Slot::Hat:
                menu->OnHat();
                break;
        }
    }

    // ---- reading it
    ItemID* Item(Slot s, int value) {
        // Looks up by value, not position, within the slot's own panel. A value the slot does not
        // list gives null: 4 is found under Hat but not under Hair.
        for (ItemID* item : panels[s]->GetComponentsInChildren<ItemID>(true))
            if (item->ID == value) return item;
        return nullptr;
    }
    // Uses the item unchecked, as Label does, so pass only values listed for the slot.
    Toggle* ItemToggle(Slot s, int value) { return Item(s, value)->GetComponent<Toggle>(); }
    Text* Label(Slot s, int value) {
        return Item(s, value)
            ->gameObject()
            ->transform()
            ->Find("Level")
            ->gameObject()
            ->GetComponent<Text>();
    }
    // The list index of the one piece shown in the slot's list, -1 for none, -2 for several.
    int Worn(Slot s) const {
        const std::vector<Ref<GameObject>>& list = Pieces(s);
        int shown = -1, count = 0;
        for (int k = 0; k < (int)list.size(); ++k)
            if (list[k] && list[k]->activeSelf()) shown = k, ++count;
        // Reporting several pieces as -2 makes a piece that was not taken off fail the test, where
        // the last index alone would hide it.
        return count > 1 ? -2 : shown;
    }
    // Unlike Worn, this gives the last mask shown even if several are, and expects no empty
    // entries in the list.
    int WornMask() const {
        int shown = -1;
        for (int k = 0; k < (int)cloth->Mask.size(); ++k)
            if (cloth->Mask[k]->activeSelf()) shown = k;
        return shown;
    }
    // Reads the menu's numbering, not a list index: with jacket 2 on, this gives 2 while Worn
    // gives 1.
    int EditingField(Slot s) const {
        switch (s) {
            case Slot::Head:
                return menu->HEAD;
            case Slot::Jacket:
                return menu->JACKET;
            case Slot::Pants:
                return menu->PANT;
            case Slot::Shoes:
                return menu->SHOES;
            default:
                return menu->HAT;
        }
    }
    // Hair and Hat return the same prefix, which keeps their items distinct only because the
    // values do not overlap: 1 to 3 for hair, 4 to 6 for hats.
    static const char* UnlockPrefix(Slot s) {
        switch (s) {
            case Slot::Head:
                return "";
            case Slot::Jacket:
                return "Jacket";
            case Slot::Pants:
                return "Pants";
            case Slot::Shoes:
                return "Shoes";
            default:
                return "HatHel";
        }
    }

  private:
    // Returns the character's live list, not a copy, so the result always reflects the current
    // state of the pieces.
    const std::vector<Ref<GameObject>>& Pieces(Slot s) const {
        switch (s) {
            case Slot::Head:
                return cloth->Head;
            case Slot::Jacket:
                return cloth->Jackets;
            case Slot::Pants:
                return cloth->Pants;
            case Slot::Shoes:
                return cloth->Shoes;
            default:
                return cloth->HatsHelmet;
        }
    }

    // Creates the object with a RectTransform from the outset. A null parent makes it a root, as
    // for the canvas.
    static GameObject* Ui(std::string name, Transform* parent) {
        return GameObject::CreateWith<RectTransform>(std::move(name), parent);
    }
    // For screens the menu is expected to open: starting inactive, they can only be found active
    // if something showed them.
    static GameObject* Hidden(std::string name, Transform* parent) {
        GameObject* g = Ui(std::move(name), parent);
        g->SetActive(false);
        return g;
    }

    // The ClothManager sits on the child "Model", so code that finds "PlayerMenu" by name has to
    // look below that object to reach it.
    ClothManager* BuildCharacter() {
        GameObject* root = GameObject::Create("PlayerMenu");
        GameObject* model = GameObject::Create("Model", root->transform());
        auto* cm = model->AddComponent<ClothManager>();
        // The pieces all start hidden, so whatever a test later finds shown was put on by the
        // menu.
        auto pieces = [&](const char* slot, int n) {
            std::vector<Ref<GameObject>> out;
            for (int i = 0; i < n; ++i) {
                GameObject* g = GameObject::Create(slot + std::to_string(i), model->transform());
                g->SetActive(false);
                out.push_back(g);
            }
            return out;
        };
        // Head[0] is the base hair no setter touches: head value 1 leaves the bare head,
        // values 2 and 3 show Head[1] and Head[2].
        cm->Head = pieces("Head", 4);
        cm->Jackets = pieces("Jacket", 4);
        cm->Pants = pieces("Pant", 4);
        cm->Shoes = pieces("Shoe", 4);
        // Hat values run to 6 and map to the index one below, so indexes 0 to 5 are used and the
        // seventh piece is a spare that should stay hidden.
        cm->HatsHelmet = pieces("HatHelmet", 7);
        cm->Mask = pieces("Mask", 2);
        cm->M_Head = GameObject::Create("M_Head", model->transform());
        cm->M_Body = GameObject::Create("M_Body", model->transform());
        cm->M_Lags = GameObject::Create("M_Lags", model->transform());
        cm->M_Foot = GameObject::Create("M_Foot", model->transform());
        return cm;
    }

    void BuildScreens(const MenuOptions& o) {
        GameObject* canvas = Ui("Canvas", nullptr);
        GameObject* main = Ui("Main", canvas->transform());
        menu->Main = main;
        menu->SettingMenu = Hidden("SettingMenu", canvas->transform());
        menu->Scene = GameObject::Create("Backdrop");
        menu->PrivicyP = Hidden("PrivicyP", canvas->transform());
        menu->Msg = Hidden("Msg", canvas->transform());
        menu->RateReq = Hidden("RateReq", canvas->transform());
        menu->MaskRewerObject = Hidden("MaskRewerObject", canvas->transform());
        menu->CoinText = Ui("Coins", main->transform())->AddComponent<Text>();
        menu->LevelText = Ui("Level", main->transform())->AddComponent<Text>();
        menu->RankIcon = Ui("RankIcon", main->transform())->AddComponent<Image>();
        // With zero badges the list stays empty, which is the case where the rank icon has nothing
        // to pick from.
        for (int i = 0; i < o.badges; ++i)
            menu->LevelSprite.push_back(
                Sprite::Create(nullptr, {}, {0.5f, 0.5f}, "Badge" + std::to_string(i)));
        menu->LoadingBar = Ui("LoadingBar", main->transform())->AddComponent<Slider>();
        GameObject* name = Ui("Name", main->transform());
        menu->playerName = name->AddComponent<InputField>();
        adBadge = Ui("AdBadge", main->transform());
        menu->desableObject = {adBadge, Ui("AdBadge2", main->transform())};
        menu->CamP1 = camP1;
        menu->CamP2 = camP2;
    }

    void BuildWardrobe() {
        GameObject* wardrobe = Ui("Wardrobe", nullptr);
        // Groups sit on an object that stays active: hair and hats share one.
        GameObject* groups = Ui("Groups", wardrobe->transform());
        std::map<Slot, ToggleGroup*> group;
        for (Slot s : {Slot::Head, Slot::Jacket, Slot::Pants, Slot::Shoes, Slot::Hair})
            group[s] = groups->AddComponent<ToggleGroup>();
        // Sharing the group makes hair and hats exclude each other: turning on a hat's toggle
        // turns off the chosen hair, even though it lies in another panel.
        group[Slot::Hat] = group[Slot::Hair];

        // This table drives the loop below. A slot added here also needs an entry in the select
        // table, where at() throws if it is missing, and in values, or its panel would have no
        // items.
        const std::map<Slot, Ref<GameObject> MainMenu::*> fields = {
            {Slot::Head, &MainMenu::FacePanel},  {Slot::Jacket, &MainMenu::JacketPanel},
            {Slot::Pants, &MainMenu::PantPanel}, {Slot::Shoes, &MainMenu::ShoesPanel},
            {Slot::Hair, &MainMenu::HairPanel},  {Slot::Hat, &MainMenu::HatPanel},
        };
        const std::map<Slot, void (MainMenu::*)(int)> select = {
            {Slot::Head, &MainMenu::onChangeHead},      {Slot::Jacket, &MainMenu::onChangeJacket},
            {Slot::Pants, &MainMenu::onChangePant},     {Slot::Shoes, &MainMenu::onChangeSoes},
            {Slot::Hair, &MainMenu::onChangeHairOrHat}, {Slot::Hat, &MainMenu::onChangeHairOrHat},
        };
        for (auto& [slot, field] : fields) {
            GameObject* panel = Ui("Panel" + std::to_string((int)slot), wardrobe->transform());
            panels[slot] = panel;
            menu->*field = panel;
            for (int value : values[slot]) {
                GameObject* item = Ui("Item" + std::to_string(value), panel->transform());
                Toggle* toggle = item->AddComponent<Toggle>();
                // Joined before the listener is added, so nothing the group does to the toggle at
                // this point can reach the menu.
                toggle->SetGroup(group[slot]);
                Ref<MainMenu> m = menu;
                // The on or off state is ignored, so the select operation also runs for a toggle
                // being turned off. The Ref makes a change that comes after the menu is destroyed
                // do nothing.
                toggle->onValueChanged.AddListener([m, value, op = select.at(slot)](bool) {
                    if (m) (m.get()->*op)(value);
                });
                auto* id = item->AddComponent<ItemID>();
                id->ID = value;
                // Values 0 and 1 are open from the start, 2 needs level 2, and higher values need
                // level 4. A test can overwrite this before the item's check runs.
                id->unlockLevel = DefaultUnlockLevel(value);
                // Label finds this child by the name "Level". The starting text is a placeholder,
                // so a test can tell whether the item has written its own.
                Ui("Level", item->transform())->AddComponent<Text>()->text = "LV.-?";
            }
            panel->SetActive(false);
        }

        // Lies outside the slot panels and belongs to no group, so OpenTab does not hide it and
        // choosing clothes does not switch it.
        GameObject* mask = Ui("MaskToggle", wardrobe->transform());
        maskToggle = mask->AddComponent<Toggle>();
        Ref<MainMenu> m = menu;
        Ref<Toggle> tg = maskToggle;
        // Hands over the toggle itself in place of the new state, since OnMaskChange takes the
        // toggle as its argument.
        maskToggle->onValueChanged.AddListener([m, tg](bool) {
            if (m) m->OnMaskChange(tg.get());
        });
    }
};
