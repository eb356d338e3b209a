#pragma once
// The menu's prompts, each a modal box over the menu: the privacy notice (`PrivicyP`, with
// its welcome line `Msg`; ACCEPT closes both), the rate request (`RateReq`: RATE opens the
// store page, LATER closes) and the mask reward notice (`MaskRewerObject`, OK closes).
class MainMenu;
class Transform;

// Builds the prompts (inactive) under canvas and sets their fields of menu.
void BuildMenuPrompts(Transform* canvas, MainMenu* menu);
