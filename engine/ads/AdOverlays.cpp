/*
 * Draws a full-screen ad and a banner on one canvas of its own. The first ShowAd or ShowBanner
 * builds both, hidden, through EnsureBuilt; later calls only change texts, sizes and the active
 * flag of the same objects. While an ad is up, UpdateAd feeds its countdown and progress bar from
 * the time left. Clicks go out through the handlers in actions_, and nothing here hides the ad or
 * banner by itself.
 */
#include "engine/ads/AdOverlays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"

namespace {
constexpr int kUILayer = 5;
const Color kBackdrop{0.04f, 0.05f, 0.07f, 1}, kVideo{0.13f, 0.42f, 0.52f, 1},
    kAccent{0.98f, 0.78f, 0.18f, 1}, kBannerBack{0.95f, 0.95f, 0.97f, 1},
    kDark{0.08f, 0.08f, 0.1f, 1};

RectTransform* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                    Vector2 pos, Vector2 size) {
    return CreateUINode(name, parent->transform(), anchor, pivot, pos, size);
}

Image* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
           Vector2 size, Color color) {
    Image* img = Node(name, parent, anchor, pivot, pos, size)->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* Words(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
            Vector2 size, const std::string& text, int fontSize, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* t = Node(name, parent, anchor, pivot, pos, size)->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    // Labels take no pointer hits, so a click on a button's words reaches the image beneath them.
    t->raycastTarget = false;
    return t;
}

// The action is copied into the button, so actions_ has to be filled before EnsureBuilt first
// runs; a later change to it would not reach the buttons. An empty action makes the click do
// nothing.
void OnClick(GameObject* g, const std::function<void()>& action) {
    g->AddComponent<Button>()->onClick.AddListener([action] {
        if (action) action();
    });
}

// A null reference is ignored, so callers need no check of their own.
void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}
}  // namespace

void AdOverlays::EnsureBuilt() {
    if (root_) return;
    GameObject* root = GameObject::CreateWith<RectTransform>(kRootName);
    root->layer = kUILayer;
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    // Keeps the canvas and its children across scene loads, so an ad or banner on screen is not
    // lost when the scene changes.
    DontDestroyOnLoad(root);
    root_ = root;
    BuildBanner(root);
    BuildAd(root);  // after the banner, so drawn and hit above it
}

void AdOverlays::BuildAd(GameObject* parent) {
    const Vector2 centre{0.5f, 0.5f}, top{0.5f, 1}, topLeft{0, 1}, topRight{1, 1};
    Image* backdrop = Box("AdScreen", parent, centre, centre, {0, 0}, {0, 0}, kBackdrop);
    auto* rt = backdrop->rectTransform();
    // Anchors in opposite corners with a size of zero stretch the backdrop over the whole canvas,
    // whatever its resolution.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    GameObject* screen = backdrop->gameObject();

    title_ = Words("Title", screen, top, top, {0, -24}, {700, 48}, "", 30, Color::white());
    title_->fontStyle = FontStyle::Bold;
    countdown_ = Words("Countdown", screen, topLeft, topLeft, {32, -28}, {360, 40}, "", 24, kAccent,
                       TextAnchor::MiddleLeft);
    Image* close = Box("Close", screen, topRight, topRight, {-28, -24}, {150, 48}, kAccent);
    Words("Text", close->gameObject(), centre, centre, {0, 0}, {150, 48}, "CLOSE  X", 22, kDark);
    OnClick(close->gameObject(), actions_.closeAd);

    // The video is 450 high and centred at y = 10, so its lower edge is at -215; the progress bar,
    // centred at -235 and 10 high, begins 15 below it at -230.
    Image* video = Box("Video", screen, centre, centre, {0, 10}, {800, 450}, kVideo);
    Words("Picture", video->gameObject(), centre, centre, {0, 30}, {800, 220}, "AD", 150,
          Color(1, 1, 1, 0.9f))
        ->fontStyle = FontStyle::Bold;
    // Placed relative to the video's centre: the caption spans -150 to -110, clear of the picture
    // text, which ends at -80.
    caption_ = Words("Caption", video->gameObject(), centre, centre, {0, -130}, {760, 40}, "", 24,
                     Color::white());
    OnClick(video->gameObject(), actions_.clickAd);

    Image* track =
        Box("Progress", screen, centre, centre, {0, -235}, {800, 10}, Color(1, 1, 1, 0.18f));
    Image* fill = Box("Fill", track->gameObject(), centre, centre, {0, 0}, {800, 10}, kAccent);
    // A horizontal fill lets UpdateAd grow the bar through fillAmount alone, with no resizing.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    track->raycastTarget = false;
    progress_ = fill;

    // Stays hidden until ShowAd, as building may be set off by ShowBanner, when no ad is wanted.
    screen->SetActive(false);
    ad_ = screen;
}

void AdOverlays::BuildBanner(GameObject* parent) {
    const Vector2 bottom{0.5f, 0}, left{0, 0.5f}, centre{0.5f, 0.5f};
    Image* back = Box("Banner", parent, bottom, bottom, {0, 0}, {320, 50}, kBannerBack);
    GameObject* banner = back->gameObject();
    Image* edge = Box("Edge", banner, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 2}, kAccent);
    // Stretched between the top corners, the 2 high line follows the banner's width when
    // ShowBanner changes it.
    edge->rectTransform()->anchorMin = {0, 1};
    edge->rectTransform()->anchorMax = {1, 1};
    edge->raycastTarget = false;
    Image* badge = Box("Badge", banner, left, left, {10, 0}, {40, 26}, kAccent);
    badge->raycastTarget = false;
    Words("Text", badge->gameObject(), centre, centre, {0, 0}, {40, 26}, "AD", 16, kDark)
        ->fontStyle = FontStyle::Bold;
    // Starts at 62, past the badge's end at 50, and ends at 312, inside the default width of 320.
    Words("Text", banner, left, left, {62, 0}, {250, 40}, "Sponsored  |  your banner here", 16,
          Color(0.15f, 0.16f, 0.2f, 1), TextAnchor::MiddleLeft);
    OnClick(banner, actions_.clickBanner);
    banner->SetActive(false);
    banner_ = banner;
}

void AdOverlays::ShowAd(const std::string& title, const std::string& caption,
                        const std::string& countdownText) {
    EnsureBuilt();
    // Kept because UpdateAd rebuilds the whole countdown line each time. The countdown and the bar
    // are not touched here, so UpdateAd has to follow to make them fit this ad.
    countdownText_ = countdownText;
    if (title_) title_->text = title;
    if (caption_) caption_->text = caption;
    SetActive(ad_, true);
}

void AdOverlays::UpdateAd(float remaining, float length) {
    if (countdown_)
        countdown_->text =
            countdownText_ + " " + std::to_string((int)std::ceil(std::max(0.f, remaining))) + " s";
    if (progress_)
        progress_->fillAmount = length > 0 ? std::clamp(1 - remaining / length, 0.f, 1.f) : 1;
}

void AdOverlays::HideAd() {
    // Only switches the screen off; its objects stay for the next ShowAd.
    SetActive(ad_, false);
}

bool AdOverlays::adVisible() const {
    GameObject* g = ad_.get();
    // Asks for the state in the hierarchy, so a switched-off root also counts as not visible.
    return g && g->activeInHierarchy();
}

void AdOverlays::ShowBanner(AdSize size, AdPosition position) {
    EnsureBuilt();
    GameObject* g = banner_.get();
    if (!g) return;
    auto* rt = static_cast<RectTransform*>(g->transform());
    Vector2 edge = position == AdPosition::Top ? Vector2(0.5f, 1) : Vector2(0.5f, 0);
    // Sharing one point for anchors and pivot keeps the banner flush with its edge at any size: at
    // the top it hangs down from y = 1, at the bottom it stands on y = 0. Calling this again while
    // the banner shows moves and resizes it in place.
    rt->anchorMin = rt->anchorMax = rt->pivot = edge;
    rt->sizeDelta = {(float)size.width, (float)size.height};
    g->SetActive(true);
}

void AdOverlays::HideBanner() {
    SetActive(banner_, false);
}

bool AdOverlays::bannerVisible() const {
    GameObject* g = banner_.get();
    return g && g->activeInHierarchy();
}

GameObject* AdOverlays::root() const {
    return root_.get();
}
