#pragma once
// The virtual controls as game code reads and drives them: named axes and buttons of the
// current run's InputSystem. Pressed (GetButtonDown) and released (GetButtonUp) read true
// in exactly one frame per edge, for every reader, whatever their order in the frame.
// Without an installed InputSystem everything reads 0 / false and writes are dropped.
#include <string_view>

namespace VirtualInput {
// Axis value (sticks -1..1, look axes per-frame movement); 0 for an unknown axis.
float GetAxis(std::string_view name);
// The same value: virtual axes carry no smoothing.
float GetAxisRaw(std::string_view name);
// Held now.
bool GetButton(std::string_view name);
// Went down in this frame.
bool GetButtonDown(std::string_view name);
// Went up in this frame (also after SetButtonUp forced it).
bool GetButtonUp(std::string_view name);
bool AxisExists(std::string_view name);
bool ButtonExists(std::string_view name);
// On-screen controls and code: a press (held at once, down in the next frame).
void SetButtonDown(std::string_view name);
// A release, also one forced by code: not held at once, up in the next frame.
void SetButtonUp(std::string_view name);
// Steady axis value until changed.
void SetAxis(std::string_view name, float value);
void SetAxisZero(std::string_view name);
// Movement read in the next frame only (touch look pads); amounts add up.
void AddAxisDelta(std::string_view name, float amount);
}  // namespace VirtualInput
