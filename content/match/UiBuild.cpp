/*
 * Creates UI rectangles with text, images and buttons for the scene content. The helpers build on
 * each other: a button is a panel with a label inside, and both rest on the same basic node.
 */
#include "content/match/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEnums.h"
#include "engine/ui/UINode.h"

namespace UiBuild {
RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size, Vector2 pivot) {
    return CreateUINode(name, parent, anchor, pivot, pos, size);
}

RectTransform* Fill(const std::string& name, Transform* parent) {
    // Position and size of zero mean no margins once the anchors are spread to opposite corners,
    // so the rectangle follows its parent's size.
    RectTransform* rt = Node(name, parent, {0, 0}, {0, 0}, {0, 0});
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    return rt;
}

Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, Color color) {
    RectTransform* rt = Node(name, parent, anchor, pos, size);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    // Text must not catch the pointer, or a label lying over a button would take its clicks.
    t->raycastTarget = false;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color) {
    RectTransform* rt = Node(name, parent, anchor, pos, size);
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

Button* TextButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, const std::string& text) {
    Image* bg = Panel(name, parent, anchor, pos, size, Color(0.95f, 0.7f, 0.1f, 1));
    Button* b = bg->gameObject()->AddComponent<Button>();
    // The caption has the button's own size and is centred on it, so the text is centred too.
    Label("Text", bg->transform(), {0.5f, 0.5f}, {0, 0}, size, text, 22,
          Color(0.1f, 0.1f, 0.1f, 1));
    return b;
}
}  // namespace UiBuild
