// Pointer routing: the top-most target takes the press, canvas groups and flags decide
// what can be hit, clicks need press and release on one control, drags follow deltas.
#include "UITestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace {
using PointerEventsTest = UITestScene;

// Moves its rectangle with the pointer, as the game's draggable controls do.
class DragMover : public Behaviour,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
    ZF_COMPONENT(DragMover)
  public:
    // Counted separately so a test can check that one gesture gives one begin, one end and the
    // expected number of drags between them.
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& data) override {
        ++drags;
        auto* rt = static_cast<RectTransform*>(transform());
        // The delta is in screen pixels and anchoredPosition in canvas units. At scale 2 a
        // movement of 60 must add 30; without the division the control would run ahead of the
        // pointer. The object must sit under a canvas, since rootCanvas() is used unchecked.
        rt->anchoredPosition += data.delta / rt->rootCanvas()->scaleFactor;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

}  // namespace

TEST_F(PointerEventsTest, ClickGoesToTheTopMostTarget) {
    // The last argument is the sorting order, so High is in front of Low whatever the order in
    // which their controls are created.
    Canvas* low = MakeCanvas("Low", 1, 0);
    Canvas* high = MakeCanvas("High", 1, 5);
    // Created first but on the higher canvas.
    Button* onHigh =
        MakeImage("OnHigh", high, {0, 0}, {60, 60})->gameObject()->AddComponent<Button>();
    Button* first =
        MakeImage("First", low, {0, 0}, {200, 200})->gameObject()->AddComponent<Button>();
    Button* later =
        MakeImage("Later", low, {50, 0}, {60, 60})->gameObject()->AddComponent<Button>();
    std::vector<std::string> clicked;
    for (Button* b : {onHigh, first, later})
        b->onClick.AddListener([&clicked, b] { clicked.push_back(b->name()); });

    struct {
        Vector2 at;
        const char* expect;
    } cases[] = {
        {{640, 360}, "OnHigh"},  // the higher sortingOrder wins over the later canvas
        {{700, 360}, "Later"},   // the later sibling is drawn on top
        {{560, 360}, "First"},
        {{10, 10}, nullptr},
    };
    for (auto& c : cases) {
        clicked.clear();
        Click(c.at);
        if (c.expect) {
            // Exactly one button reacts: a click is not passed on to the buttons underneath. The
            // assertion also guards the index on the next line.
            ASSERT_EQ(clicked.size(), 1u) << c.expect;
            EXPECT_EQ(clicked[0], c.expect);
        } else {
            EXPECT_TRUE(clicked.empty());
        }
    }
    // OnHigh covers x 610..670, Later 660..720 and First 540..740, so 665 lies in the narrow strip
    // where all three overlap. The hits are listed front to back.
    std::vector<RaycastResult> hits = events->RaycastAll({665, 360});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, onHigh->gameObject());
    EXPECT_EQ(hits[1].gameObject, later->gameObject());
    EXPECT_EQ(hits[2].gameObject, first->gameObject());
}

TEST_F(PointerEventsTest, WhatCanBeHit) {
    Canvas* canvas = MakeCanvas();
    Button* back =
        MakeImage("Back", canvas, {0, 0}, {300, 300})->gameObject()->AddComponent<Button>();
    int backClicks = 0;
    back->onClick.AddListener([&] { ++backClicks; });
    struct Case {
        const char* name;
        // The setups capture nothing, which lets them be plain function pointers; each gets the
        // objects built for its own case.
        void (*setup)(Image* front, CanvasGroup* group);
        bool frontHit;     // the front image is the top target
        bool frontClicks;  // and its button reacts
    } cases[] = {
        {"plain", [](Image*, CanvasGroup*) {}, true, true},
        {"group blocks no raycasts", [](Image*, CanvasGroup* g) { g->blocksRaycasts = false; },
         false, false},
        {"group not interactable", [](Image*, CanvasGroup* g) { g->interactable = false; }, true,
         false},
        {"group disabled",
         [](Image*, CanvasGroup* g) {
             // Blocking is turned off as well, to show that a disabled group has no say: the front
             // is hit and clicked as in the plain case.
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         true, true},
        {"raycastTarget off", [](Image* f, CanvasGroup*) { f->raycastTarget = false; }, false,
         false},
        {"image disabled", [](Image* f, CanvasGroup*) { f->SetEnabled(false); }, false, false},
        {"object inactive", [](Image* f, CanvasGroup*) { f->gameObject()->SetActive(false); },
         false, false},
        {"button not interactable",
         [](Image* f, CanvasGroup*) { f->GetComponent<Button>()->interactable = false; }, true,
         false},
        {"scaled to nothing",
         [](Image* f, CanvasGroup*) {
             f->transform()->SetLocalScale({0, 0, 1});
         },
         false, false},
    };
    // Being hit and reacting are separate. A button that is not interactable still stops the
    // pointer, so in those cases neither the front nor the back button counts a click.
    for (const Case& c : cases) {
        // Created after Back under the same canvas, so the panel and its image are drawn over it
        // and get the first chance at the pointer.
        RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {100, 100});
        auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
        Image* front = MakeImage("Front", panel, {0, 0}, {100, 100});
        auto* button = front->gameObject()->AddComponent<Button>();
        int frontClicks = 0;
        button->onClick.AddListener([&] { ++frontClicks; });
        c.setup(front, group);
        backClicks = 0;
        std::vector<RaycastResult> hits = events->RaycastAll({640, 360});
        // Back lies under the point in every case, so there is at least one hit, and hits[0] can
        // be read.
        ASSERT_FALSE(hits.empty()) << c.name;
        EXPECT_EQ(hits[0].gameObject == front->gameObject(), c.frontHit) << c.name;
        Click({640, 360});
        EXPECT_EQ(frontClicks, c.frontClicks ? 1 : 0) << c.name;
        // The back button gets the click only when the front lets pointers through.
        EXPECT_EQ(backClicks, c.frontHit ? 0 : 1) << c.name;
        // Removed at once, so that this case's front image cannot take the next case's click. It
        // also ends the listener before the local counter it refers to goes out of scope.
        DestroyImmediate(panel->gameObject());
    }
}

TEST_F(PointerEventsTest, ClickNeedsPressAndReleaseOnTheSameControl) {
    Canvas* canvas = MakeCanvas();
    Button* a = MakeImage("A", canvas, {-100, 0}, {50, 50})->gameObject()->AddComponent<Button>();
    Button* b = MakeImage("B", canvas, {100, 0}, {50, 50})->gameObject()->AddComponent<Button>();
    int na = 0, nb = 0;
    a->onClick.AddListener([&] { ++na; });
    b->onClick.AddListener([&] { ++nb; });
    // Pressed on A, which covers 515..565, and released on B, which covers 715..765: neither gets
    // a click.
    events->PointerDown(0, {540, 360});
    events->PointerUp(0, {740, 360});
    EXPECT_EQ(na + nb, 0);
    // A release that wanders within the control still clicks (no drag handler here).
    events->PointerDown(0, {530, 350});
    events->PointerMove(0, {545, 370});
    events->PointerUp(0, {545, 370});
    EXPECT_EQ(na, 1);
    // A click handler found on a parent of the hit graphic.
    Image* label = MakeImage("Label", b, {0, 0}, {20, 20});
    // The pointer hits Label, which has no button of its own, so the click goes up to B, its
    // parent.
    Click({740, 360});
    EXPECT_EQ(label->gameObject()->transform()->parent(), b->transform());
    EXPECT_EQ(nb, 1);
}

TEST_F(PointerEventsTest, DragMovesAControlByDeltaOverScaleFactor) {
    Canvas* canvas = MakeCanvas("Canvas", 2);
    RectTransform* knob = MakeImage("Knob", canvas, {0, 0}, {40, 40})->rectTransform();
    auto* mover = knob->gameObject()->AddComponent<DragMover>();
    Vector2 start = knob->screenRect().center();
    EXPECT_EQ(start, Vector2(640, 360));

    events->PointerDown(0, start);
    events->PointerMove(0, start + Vector2(4, 0));  // inside the threshold: no drag yet
    EXPECT_EQ(mover->begins, 0);
    // This move passes the threshold, so it begins the drag and also delivers the first OnDrag.
    // The 4 pixels held back before are not lost: the deltas add up to the whole path from the
    // press.
    events->PointerMove(0, start + Vector2(30, -10));
    events->PointerMove(0, start + Vector2(50, 40));
    events->PointerUp(0, start + Vector2(60, 40));
    EXPECT_EQ(mover->begins, 1);
    // Two moves and the release, which is 10 pixels further on than the last move and so delivers
    // a drag of its own before the end.
    EXPECT_EQ(mover->drags, 3);
    EXPECT_EQ(mover->ends, 1);
    // Screen movement 60, 40 at scale 2: 30, 20 canvas pixels, and the control stays
    // under the pointer.
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 30);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.y, 20);
    EXPECT_EQ(knob->screenRect().center(), start + Vector2(60, 40));
}

TEST_F(PointerEventsTest, DragOnAListCancelsTheButtonPressUnderIt) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeImage("View", canvas, {0, 0}, {200, 100})->rectTransform();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view, {0, 0}, {200, 400});
    // Anchors and pivot at the top centre make anchoredPosition.y the distance scrolled: 0 shows
    // the top of the content and larger values move it up.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    scroll->content = content;
    scroll->horizontal = false;
    Button* row =
        MakeImage("Row", content, {0, -20}, {200, 40})->gameObject()->AddComponent<Button>();
    // Anchored to the content's top, the row's y of -20 is measured from that edge, so the 40-high
    // row starts flush with it.
    row->rectTransform()->anchorMin = row->rectTransform()->anchorMax = {0.5f, 1};
    int clicks = 0;
    row->onClick.AddListener([&] { ++clicks; });
    Vector2 p = row->rectTransform()->screenRect().center();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);

    // The press lands on the row's button, but the move turns it into a scroll by the parent list,
    // so the release gives no click and the content follows the pointer by 50.
    events->PointerDown(0, p);
    events->PointerMove(0, p + Vector2(0, 50));
    events->PointerUp(0, p + Vector2(0, 50));
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 50);
    // Clamped at the bottom: 400 of content in a 100 view moves at most 300.
    events->PointerDown(0, p);
    // The list is already at 50, and the row has moved up from under this point. 50 + 1000 is cut
    // to the 300 that can be scrolled.
    events->PointerMove(0, p + Vector2(0, 1000));
    events->PointerUp(0, p + Vector2(0, 1000));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    // 1 is the top and 0 the bottom, so 0.5 puts the content at half of 300.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 150);
    // A plain click on the row still clicks.
    Click(row->rectTransform()->screenRect().center());
    // The row's centre is now at y 540, above the view's top edge at 410. It can still be clicked
    // there because nothing masks the content yet.
    EXPECT_EQ(clicks, 1);
    // Scrolled above a masking viewport, the row can no longer be clicked there.
    view->gameObject()->AddComponent<RectMask2D>();
    // Back to the top first, so the scroll that follows starts from a known position and lifts the
    // row's centre past the view's top.
    scroll->SetVerticalNormalizedPosition(1);
    scroll->ScrollBy({0, 100});
    Vector2 above = row->rectTransform()->screenRect().center();
    EXPECT_GT(above.y, view->screenRect().yMax());
    Click(above);
    EXPECT_EQ(clicks, 1);
    // No hit at all: the mask cuts off the row, and the view's own image does not reach this high.
    EXPECT_TRUE(events->RaycastAll(above).empty());
}

TEST_F(PointerEventsTest, ObjectsDestroyedDuringAPressAreDropped) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeImage("B", canvas, {0, 0}, {50, 50})->gameObject()->AddComponent<Button>();
    int n = 0;
    b->onClick.AddListener([&] { ++n; });
    events->PointerDown(0, {640, 360});
    Destroy(b->gameObject());
    // A frame runs between press and release so that the button is really gone when the pointer
    // comes up. The release must then cope with a pressed target that no longer exists, and give
    // no click.
    rt.RunFrame();
    events->PointerUp(0, {640, 360});
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(events->RaycastAll({640, 360}).empty());
}
