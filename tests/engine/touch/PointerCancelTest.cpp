// A cancelled pointer lets go of what it pressed and dragged, without a click or a drop,
// and leaves the other pointers pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace {
// Records the events it takes.
class EventLog : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
    ZF_COMPONENT(EventLog)
  public:
    // Names are kept in arrival order, so a test can check the sequence as well as which events
    // came.
    std::vector<std::string> seen;
    void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { seen.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { seen.push_back("begin"); }
    void OnDrag(PointerEventData&) override { seen.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { seen.push_back("end"); }
    void OnDrop(PointerEventData&) override { seen.push_back("drop"); }
};
using Seen = std::vector<std::string>;
}  // namespace

TEST(PointerCancelTest, PressAndDragLetGoWithoutClickOrDrop) {
    TouchScene s;
    EventLog* log = s.Add<EventLog>("Log", {0, 0});
    EventLog* other = s.Add<EventLog>("Other", {400, 0});

    s.events->PointerDown(1, TouchScene::kCentre);
    // The second pointer stays down through both cancels below, which shows that a cancel reaches
    // just the id it names.
    s.events->PointerDown(2, TouchScene::kCentre + Vector2(400, 0));
    s.events->PointerCancel(1);
    // The pressed object still gets its "up", so it can drop its pressed look, but no "click"
    // follows.
    EXPECT_EQ(log->seen, (Seen{"down", "up"}));
    EXPECT_FALSE(s.events->IsPointerDown(1));
    EXPECT_TRUE(s.events->IsPointerDown(2));

    log->seen.clear();
    s.events->PointerDown(1, TouchScene::kCentre);
    s.events->PointerMove(1, TouchScene::kCentre + Vector2(40, 0));
    s.events->PointerCancel(1);
    // One move of 40 is enough for both "begin" and "drag". The cancel then sends "up" before
    // "end", and "drop" is missing although the pointer is still near the object.
    EXPECT_EQ(log->seen, (Seen{"down", "begin", "drag", "up", "end"}));

    // The second pointer's release still clicks its own target.
    s.events->PointerUp(2, TouchScene::kCentre + Vector2(400, 0));
    // This log wasn't cleared, so its "down" dates from the start of the test; neither cancel of
    // pointer 1 added to it.
    EXPECT_EQ(other->seen, (Seen{"down", "up", "click"}));
}

TEST(PointerCancelTest, ACancelledPressDoesNotClickAButton) {
    TouchScene s;
    Button* b = s.Add<Button>("Button", {0, 0});
    int clicks = 0;
    b->onClick.AddListener([&clicks] { ++clicks; });
    s.events->PointerDown(-1, TouchScene::kCentre);
    s.events->CancelAllPointers();
    // The release lands on the button at the very point of the press, which would be a click had
    // the press not been cancelled.
    s.events->PointerUp(-1, TouchScene::kCentre);
    EXPECT_EQ(clicks, 0);
}
