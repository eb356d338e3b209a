#pragma once
// The match's pause menu: an always-active "PauseMenu" object with its own canvas above the
// HUD, carrying the PauseMenu component, and the hidden "PausePanel" it shows when paused:
// the seven settings sliders, a toggle per quality level and colour grading off/on (each
// in its ToggleGroup), and the SAVE, RESUME and EXIT buttons.
class PauseMenu;

PauseMenu* BuildPausePanel();
