#pragma once
// Small helpers that build UI objects for the scene content.
#include <string>

#include "engine/core/Math.h"

class RectTransform;
class Text;
class Image;
class Button;
class Transform;

namespace UiBuild {
// A rectangle anchored at anchor (0..1 of the parent), placed at pos with size (canvas px).
RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                    Vector2 size, Vector2 pivot = {0.5f, 0.5f});
// A rectangle that fills its parent.
RectTransform* Fill(const std::string& name, Transform* parent);
Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, Color color = Color::white());
Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color);
Button* TextButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, const std::string& text);
}  // namespace UiBuild
