#pragma once
// Small enumerations shared by the UI components.

// Where text, or a layout group's children, sit inside their rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// Horizontal place of an anchor: 0 left, 0.5 centre, 1 right.
inline float AnchorFractionX(TextAnchor a) {
    return ((int)a % 3) * 0.5f;
}
// Vertical place measured from the top: 0 upper, 0.5 middle, 1 lower.
inline float AnchorFractionFromTop(TextAnchor a) {
    return ((int)a / 3) * 0.5f;
}

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
