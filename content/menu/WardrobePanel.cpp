/*
 * Builds the wardrobe screen from one table of slots and wires its widgets to the main menu.
 * BuildWardrobe fills the table with Slots, makes the tabs, then gives each slot a panel of cards
 * and stores that panel in the menu field its row names. Clicks go through member pointers in the
 * same rows, so adding a slot means adding a row rather than a handler. The listeners outlive the
 * table, so they capture copies and Refs, and do nothing once the menu is gone.
 */
#include "content/menu/WardrobePanel.h"

#include <string>

#include "content/match/Outfit.h"
#include "content/match/UiBuild.h"
#include "content/menu/MenuCharacter.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/WardrobeIcons.h"
#include "content/rig/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/frontend/AdLockBadge.h"
#include "game/frontend/ItemID.h"
#include "game/frontend/MainMenu.h"
#include "game/player/ClothManager.h"

using namespace UiBuild;
using namespace MenuWidgets;

namespace {
const Vector2 kTopLeft{0, 1}, kBottomLeft{0, 0};
constexpr float kLeft = 40, kCard = 136, kGap = 12, kColumns = 4;
constexpr float kPanelWidth = kColumns * kCard + (kColumns - 1) * kGap;  // 580
constexpr float kTabsY = -118, kItemsTop = -160;

// One card's data. The value counts from 1 along the outfit's list, so value 3 wears list[2]; 0 is
// the default look and has no piece.
struct Item {
    int value;
    Color swatch;
};

// One row of the table. The member pointers let the same tab and card code serve every slot.
struct Slot {
    const char* tab;
    const char* panelName;
    // The menu field that BuildWardrobe fills and that the tabs read back on a click.
    Ref<GameObject> MainMenu::*panel;
    void (MainMenu::*tabOp)();
    void (MainMenu::*select)(int);
    const char* unlockPrefix;  // null: the slot needs no video
    // Owned by the scene object it sits on; two rows may hold the same group.
    ToggleGroup* group;
    std::vector<Item> items;
    WardrobeIcon icon;
};

// The colour a piece is drawn in: its "Face" model when it has one, else its first model.
Color PieceColour(const Ref<GameObject>& piece, Color fallback) {
    // An empty list entry still gets a card, in the fallback colour.
    if (!piece) return fallback;
    if (Transform* face = piece->transform()->Find("Face"))
        if (auto* r = face->gameObject()->GetComponent<MeshRenderer>(); r && r->sharedMaterial)
            return r->sharedMaterial->color;
    // Also reached when "Face" exists but has no renderer or material. The true includes inactive
    // models, since a piece that is not worn may be switched off.
    auto* r = piece->GetComponentInChildren<MeshRenderer>(true);
    return r && r->sharedMaterial ? r->sharedMaterial->color : fallback;
}

// Items 1..n naming list[0..n-1] (value v wears list[v-1]).
std::vector<Item> ItemsOf(const std::vector<Ref<GameObject>>& list, int first, int count,
                          Color fallback) {
    // A range that runs past the list is cut short, and a count of zero or less gives no items.
    // With first 3 and count 2, a long enough list gives the values 4 and 5.
    std::vector<Item> out;
    for (int i = first; i < first + count && i < (int)list.size(); ++i)
        out.push_back({i + 1, PieceColour(list[i], fallback)});
    return out;
}

// Early items are open from the first rank; later ones wait for a rank each.
int UnlockLevelAt(int place) {
    // Places 0 and 1 give level 0, place 2 gives 1 and place 3 gives 2.
    return place < 2 ? 0 : place - 1;
}

// The key uses the list index, not the value: jacket 3 reads "Jacket2", and a missing or zero
// entry means its video is still due.
bool NeedsVideo(const Slot& slot, int value) {
    if (!slot.unlockPrefix || value <= 1) return false;  // default look and first item are free
    return PlayerPrefs::GetInt(slot.unlockPrefix + std::to_string(value - 1)) == 0;
}

GameObject* AdBadge(Transform* card) {
    // Centred 24 left of and 16 below the card's top right corner, which leaves a margin of 4
    // around the 40x24 badge.
    Image* badge = Panel("AdBadge", card, {1, 1}, {-24, -16}, {40, 24}, MenuStyle::kAd);
    badge->raycastTarget = false;
    Label("Text", badge->transform(), {0.5f, 0.5f}, {0, 0}, {40, 24}, "AD", 15, MenuStyle::kText)
        ->fontStyle = FontStyle::Bold;
    return badge->gameObject();
}

// One item toggle: its lock label is the card's first text, as ItemID binds it.
void ItemCard(Transform* panel, const Slot& slot, const Item& item, int place,
              const WardrobePictogram& icon, MainMenu* menu, WardrobeParts& parts) {
    // Cards fill rows from the left. Place 5 is column 1 of row 1, centred at x 68 + 148 = 216 and
    // y -68 - 148 = -216.
    const int col = place % (int)kColumns, row = place / (int)kColumns;
    Image* card = Panel("Item" + std::to_string(item.value), panel, kTopLeft,
                        {kCard / 2 + col * (kCard + kGap), -kCard / 2 - row * (kCard + kGap)},
                        {kCard, kCard}, MenuStyle::kButton);
    Toggle* toggle = card->gameObject()->AddComponent<Toggle>();
    // Must be made before the "NONE" and "AD" labels, or one of those would become the card's
    // first text.
    Text* lock = Label("Lock", card->transform(), {0.5f, 0}, {0, 22}, {kCard, 28}, "", 20,
                       Color(1, 0.5f, 0.42f, 1));
    lock->fontStyle = FontStyle::Bold;
    // The default look has no piece to picture, so it gets a word instead of a pictogram.
    if (item.value == 0) {
        Label("None", card->transform(), {0.5f, 0.5f}, {0, 10}, {kCard, 40}, "NONE", 22,
              MenuStyle::kMuted)
            ->fontStyle = FontStyle::Bold;
    } else {
        // Made before the swatch, so that the silhouette lies over it and just the grown rim
        // shows.
        Image* outline =
            Panel("Outline", card->transform(), {0.5f, 0.5f}, {0, 12}, {84, 84}, Color::white());
        outline->sprite = icon.outline;
        outline->raycastTarget = false;
        Image* swatch =
            Panel("Swatch", card->transform(), {0.5f, 0.5f}, {0, 12}, {84, 84}, item.swatch);
        swatch->sprite = icon.fill;
        // The pictures cover much of the card; letting pointer hits pass through them leaves the
        // click to the toggle.
        swatch->raycastTarget = false;
    }
    // A bar 6 high centred 3 above the card's bottom edge, so it sits flush with that edge. As the
    // toggle's graphic it shows while the toggle is on.
    Image* check =
        Panel("Checkmark", card->transform(), {0.5f, 0}, {0, 3}, {kCard, 6}, MenuStyle::kAccent);
    check->raycastTarget = false;
    toggle->graphic = check;
    // Decided once, when the card is built: an item whose video was already watched gets neither
    // badge nor watcher.
    if (NeedsVideo(slot, item.value)) {
        auto* watch = card->gameObject()->AddComponent<AdLockBadge>();
        watch->badge = AdBadge(card->transform());
        // Must stay the same key that NeedsVideo reads, or the badge would follow another item's
        // unlock.
        watch->key = slot.unlockPrefix + std::to_string(item.value - 1);
        parts.adBadges.push_back(watch->badge.get());
    }

    ItemID* id = card->gameObject()->AddComponent<ItemID>();
    id->ID = item.value;
    // The level follows the place on the panel, not the value: the first hat has value 4 but place
    // 0, so it is open from the start.
    id->unlockLevel = UnlockLevelAt(place);
    toggle->SetGroup(slot.group);
    Ref<MainMenu> m = menu;
    // The bool is dropped, so select receives the value whichever way the toggle changed. The
    // value and member pointer are copied because slot and item are gone by the time of a click.
    toggle->onValueChanged.AddListener([m, select = slot.select, value = item.value](bool) {
        if (m) (m.get()->*select)(value);
    });
}

ToggleGroup* Group(Transform* holder, const char* name) {
    return GameObject::Create(name, holder)->AddComponent<ToggleGroup>();
}

// The row order is the tab order, and the face row must stay first because OpenWardrobeAction
// lights tab 0.
std::vector<Slot> Slots(ClothManager* outfit, GameObject* character, Transform* groups) {
    const MaterialPtr skin = RigSkinMaterial(character);
    const Color bare = skin ? skin->color : Color(0.85f, 0.68f, 0.55f, 1);
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    // Face 1 is the bare head, shown in the character's own skin colour, so the list's other heads
    // start at index 1 with value 2.
    std::vector<Item> faces = {{1, bare}};
    for (const Item& i : ItemsOf(outfit->Head, 1, (int)outfit->Head.size() - 1, grey))
        faces.push_back(i);
    // Value 0 adds a "NONE" card ahead of the hair styles.
    std::vector<Item> hair = {{0, grey}};
    for (const Item& i :
         ItemsOf(outfit->HatsHelmet, Outfit::kFirstHairStyle, Outfit::kHairStyles, grey))
        hair.push_back(i);
    // Hats follow the three helmet levels and come before the hair styles.
    const std::vector<Item> hats =
        ItemsOf(outfit->HatsHelmet, 3, Outfit::kFirstHairStyle - 3, grey);
    // Both rows set the same piece through onChangeHairOrHat, so a choice on one panel has to
    // clear the choice on the other.
    ToggleGroup* hairOrHat = Group(groups, "HairAndHatGroup");
    return {
        {"FACE", "FacePanel", &MainMenu::FacePanel, &MainMenu::OnHead, &MainMenu::onChangeHead,
         nullptr, Group(groups, "FaceGroup"), faces, WardrobeIcon::Face},
        {"JACKET", "JacketPanel", &MainMenu::JacketPanel, &MainMenu::OnJacket,
         &MainMenu::onChangeJacket, "Jacket", Group(groups, "JacketGroup"),
         ItemsOf(outfit->Jackets, 0, (int)outfit->Jackets.size(), grey), WardrobeIcon::Jacket},
        {"PANTS", "PantPanel", &MainMenu::PantPanel, &MainMenu::OnPant, &MainMenu::onChangePant,
         "Pants", Group(groups, "PantGroup"),
         ItemsOf(outfit->Pants, 0, (int)outfit->Pants.size(), grey), WardrobeIcon::Pants},
        {"HAIR", "HairPanel", &MainMenu::HairPanel, &MainMenu::OnHair, &MainMenu::onChangeHairOrHat,
         "HatHel", hairOrHat, hair, WardrobeIcon::Hair},
        {"HAT", "HatPanel", &MainMenu::HatPanel, &MainMenu::OnHat, &MainMenu::onChangeHairOrHat,
         "HatHel", hairOrHat, hats, WardrobeIcon::Hat},
        {"SHOES", "ShoesPanel", &MainMenu::ShoesPanel, &MainMenu::OnShoes, &MainMenu::onChangeSoes,
         "Shoes", Group(groups, "ShoesGroup"),
         ItemsOf(outfit->Shoes, 0, (int)outfit->Shoes.size(), grey), WardrobeIcon::Shoes},
    };
}

using TabImages = std::vector<Ref<Image>>;

// Repaints the whole row, so no record of the previously lit tab is needed.
void LightTab(const TabImages& tabs, size_t k) {
    for (size_t j = 0; j < tabs.size(); ++j)
        if (Image* img = tabs[j].get())
            img->color = j == k ? Color(0.3f, 0.36f, 0.46f, 1) : MenuStyle::kButton;
}

// A tab shows its panel (hiding the others) before the tab operation visits the panel's
// active items, and lights up.
std::shared_ptr<TabImages> Tabs(Transform* root, const std::vector<Slot>& slots, MainMenu* menu) {
    Ref<MainMenu> m = menu;
    // Six tabs and five gaps of 6 share the panel width: (580 - 30) / 6 is about 91.7 each.
    const float width = (kPanelWidth - 5 * 6) / 6;
    auto tabImages = std::make_shared<TabImages>();
    // Holds member pointers rather than objects, because the panels do not exist yet:
    // BuildWardrobe creates them after the tabs, and each click looks them up in the menu.
    std::vector<Ref<GameObject> MainMenu::*> panels;
    for (const Slot& s : slots) panels.push_back(s.panel);
    for (size_t k = 0; k < slots.size(); ++k) {
        const Slot& s = slots[k];
        Button* tab = MakeButton(std::string("Tab") + s.tab, root, kTopLeft,
                                 {kLeft + width / 2 + (float)k * (width + 6), kTabsY}, {width, 44},
                                 s.tab, nullptr, MenuStyle::kButton, MenuStyle::kText, 17);
        tabImages->push_back(tab->GetComponent<Image>());
        // tabImages is shared by all the listeners and the returned parts, so tabs added later in
        // this loop are also seen by the first listener.
        tab->onClick.AddListener([m, panels, k, tabImages, tabOp = s.tabOp] {
            if (!m) return;
            for (size_t j = 0; j < panels.size(); ++j)
                if (GameObject* panel = (m.get()->*(panels[j])).get()) panel->SetActive(j == k);
            LightTab(*tabImages, k);
            (m.get()->*tabOp)();
        });
    }
    return tabImages;
}

Toggle* MaskToggle(Transform* root, MainMenu* menu) {
    Ref<MainMenu> m = menu;
    Toggle* mask = MakeChoice("Mask", root, kBottomLeft, {kLeft + 110, 190}, {220, 56}, "FACE MASK",
                              nullptr, nullptr);
    Ref<Toggle> t = mask;
    // OnMaskChange takes the toggle itself, not the new state, hence the Ref to it.
    mask->onValueChanged.AddListener([m, t](bool) {
        if (m && t) m->OnMaskChange(t.get());
    });
    Label("MaskHint", root, kBottomLeft, {kLeft + 240 + 170, 190}, {340, 56},
          "a reward for rating the game", 18, MenuStyle::kMuted)
        ->alignment = TextAnchor::MiddleLeft;
    return mask;
}
}  // namespace

WardrobeParts BuildWardrobe(Transform* canvas, MainMenu* menu, ClothManager* outfit,
                            GameObject* character) {
    WardrobeParts parts;
    // The groups sit on an object that is always active, so that none of them starts while
    // its items are shown and switches one on by itself.
    Transform* groups = Node("WardrobeGroups", canvas, {0, 0}, {0, 0}, {0, 0});
    // The groups must exist before this call, since it places the toggle groups under them.
    const std::vector<Slot> slots = Slots(outfit, character, groups);

    RectTransform* root = Fill("Wardrobe", canvas);
    parts.root = root->gameObject();
    Text* title = Label("Title", root, kTopLeft, {kLeft + 160, -60}, {320, 60}, "WARDROBE", 40,
                        MenuStyle::kAccent);
    title->fontStyle = FontStyle::Bold;
    title->alignment = TextAnchor::MiddleLeft;
    parts.tabs = Tabs(root, slots, menu);

    const int rows = 2;
    // Two rows of cards: 2 * 136 + 12 = 284.
    const float height = rows * kCard + (rows - 1) * kGap;
    // Made before the item panels so that it lies behind them, and 12 wider than the cards on each
    // side.
    Image* back =
        Panel("ItemsBack", root, kTopLeft, {kLeft + kPanelWidth / 2, kItemsTop - height / 2},
              {kPanelWidth + 24, height + 24}, MenuStyle::kPanel);
    back->raycastTarget = false;
    for (const Slot& s : slots) {
        RectTransform* panel =
            Node(s.panelName, root, kTopLeft, {kLeft, kItemsTop}, {kPanelWidth, height}, {0, 1});
        menu->*(s.panel) = panel->gameObject();
        // One pair of pictures per slot, shared by its cards; the colour comes from each swatch
        // image.
        const WardrobePictogram icon = MakeWardrobePictogram(s.icon);
        for (size_t i = 0; i < s.items.size(); ++i)
            ItemCard(panel, s, s.items[i], (int)i, icon, menu, parts);
        // Hidden until a tab or the menu shows it, so that panels do not overlap.
        panel->gameObject()->SetActive(false);
    }
    parts.mask = MaskToggle(root, menu);

    Ref<MainMenu> m = menu;
    Ref<GameObject> w = root->gameObject();
    MakeButton("Back", root, kBottomLeft, {kLeft + 110, MenuStyle::kBannerBand + 50}, {220, 56},
               "BACK", [m, w] {
                   // The menu leaves the wardrobe while the screen is still active; the screens
                   // are swapped afterwards.
                   if (!m) return;
                   m->OnClickChangeSkin(2);
                   if (w) w->SetActive(false);
                   if (m->Main) m->Main->SetActive(true);
               });
    // Done last, once everything under the root is built.
    root->gameObject()->SetActive(false);
    return parts;
}

// Copies what it needs into Refs, so the returned action may outlive the WardrobeParts passed in.
std::function<void()> OpenWardrobeAction(MainMenu* menu, const WardrobeParts& wardrobe) {
    Ref<MainMenu> m = menu;
    Ref<GameObject> w = wardrobe.root;
    Ref<Toggle> mask = wardrobe.mask;
    return [m, w, mask, tabs = wardrobe.tabs] {
        if (!m) return;
        if (m->Main) m->Main->SetActive(false);
        if (w) w->SetActive(true);
        if (tabs) LightTab(*tabs, 0);  // the wardrobe opens on its face panel
        // Runs after the root is activated, so the menu enters a wardrobe that is already showing.
        m->OnClickChangeSkin(1);
        if (mask) m->ShowMaskToggle(mask.get());
    };
}
