// Layout groups place active children in child order with spacing and padding; content
// size fitters grow a list with its rows.
#include "UITestScene.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {
using LayoutTest = UITestScene;

// Top of each row below the list's top, and its height.
std::vector<std::pair<float, float>> Rows(RectTransform* list) {
    std::vector<std::pair<float, float>> out;
    float top = list->canvasRect().yMax();
    for (Transform* t : list->children()) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        Rect r = static_cast<RectTransform*>(t)->canvasRect();
        out.push_back({top - r.yMax(), r.height});
    }
    return out;
}
}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenInOrder) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect("List", canvas, {0, 0}, {300, 400});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 5;
    group->padding = {10, 20, 7, 3};
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    RectTransform* a = MakeRect("A", list, {0, 0}, {50, 30});
    RectTransform* hidden = MakeRect("Hidden", list, {0, 0}, {50, 99});
    RectTransform* b = MakeRect("B", list, {0, 0}, {50, 40});
    RectTransform* c = MakeRect("C", list, {0, 0}, {50, 20});
    hidden->gameObject()->SetActive(false);
    rt.RunFrame();
    EXPECT_EQ(Rows(list), (std::vector<std::pair<float, float>>{{7, 30}, {42, 40}, {87, 20}}));
    // Widths: controlled and forced to the inner width, between the paddings.
    for (RectTransform* r : {a, b, c}) {
        EXPECT_FLOAT_EQ(r->canvasRect().width, 270);
        EXPECT_FLOAT_EQ(r->canvasRect().xMin(), list->canvasRect().xMin() + 10);
    }
    // Re-ordering and re-activating reach the next frame's layout.
    c->SetAsFirstSibling();
    hidden->gameObject()->SetActive(true);
    rt.RunFrame();
    EXPECT_EQ(Rows(list),
              (std::vector<std::pair<float, float>>{{7, 20}, {32, 30}, {67, 99}, {171, 40}}));
    EXPECT_FLOAT_EQ(group->preferredSize(1), 7 + 20 + 30 + 99 + 40 + 3 * 5 + 3);
}

TEST_F(LayoutTest, ControlledSizesAlignmentAndExpansion) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvas, {0, 0}, {300, 50});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleRight;
    RectTransform* icon = MakeRect("Icon", row, {0, 0}, {10, 10});
    auto* le = icon->gameObject()->AddComponent<LayoutElement>();
    le->preferredWidth = 40;
    le->preferredHeight = 20;
    RectTransform* label = MakeRect("Label", row, {0, 0}, {60, 30});
    rt.RunFrame();
    Rect r = row->canvasRect();
    // 40 + 60 wide, pushed right; each centred vertically at its preferred height.
    EXPECT_FLOAT_EQ(icon->canvasRect().xMin(), r.xMax() - 100);
    EXPECT_FLOAT_EQ(label->canvasRect().xMax(), r.xMax());
    EXPECT_FLOAT_EQ(icon->canvasRect().height, 20);
    EXPECT_FLOAT_EQ(icon->canvasRect().center().y, r.center().y);
    // Force-expand shares the room left equally.
    group->childForceExpandWidth = true;
    rt.RunFrame();
    EXPECT_FLOAT_EQ(icon->canvasRect().width, 40 + 100);
    EXPECT_FLOAT_EQ(label->canvasRect().width, 60 + 100);
    // Ignored elements stay where they were put.
    le->ignoreLayout = true;
    icon->anchoredPosition = {0, 0};
    icon->anchorMin = icon->anchorMax = {0.5f, 0.5f};
    rt.RunFrame();
    EXPECT_FLOAT_EQ(icon->canvasRect().center().x, 640);
    EXPECT_FLOAT_EQ(label->canvasRect().width, 300);
}

TEST_F(LayoutTest, FittedListGrowsWithItsRows) {
    Canvas* canvas = MakeCanvas();
    RectTransform* content = MakeRect("Content", canvas, {0, 0}, {0, 0});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 2;
    group->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // A row template kept inactive, copied for each line like the kill feed does.
    RectTransform* tmpl = MakeRect("Row", content, {0, 0}, {100, 24});
    tmpl->gameObject()->AddComponent<Text>()->text = "x";
    tmpl->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 24;
    tmpl->gameObject()->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = Instantiate(tmpl->gameObject(), content);
        copy->GetComponent<Text>()->text = "row " + std::to_string(i);
        copy->SetActive(true);
    }
    rt.RunFrame();
    EXPECT_FLOAT_EQ(content->canvasRect().height, 3 * 24 + 2 * 2);
    EXPECT_FLOAT_EQ(content->canvasRect().yMax(), 720);
    EXPECT_EQ(Rows(content), (std::vector<std::pair<float, float>>{{0, 24}, {26, 24}, {52, 24}}));
    // Text estimates stand in for font metrics when nothing else gives a size.
    RectTransform* free = MakeRect("Free", canvas, {0, 0}, {0, 0});
    Text* t = free->gameObject()->AddComponent<Text>();
    t->text = "<b>abcd</b>\nab";
    t->fontSize = 10;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(free, 0), 4 * 5);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(free, 1), 2 * 12);
}
