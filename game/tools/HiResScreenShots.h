#pragma once
// HiResScreenShots: a developer tool. One second of game time after its object starts, it
// asks for an enlarged screenshot in the working directory, named fileName + Number + ".png"
// with Number raised past the files already there. Without a screen the request is one log
// line and no file.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

class HiResScreenShots : public Behaviour {
    ZF_COMPONENT(HiResScreenShots)
  public:
    HiResScreenShots() = default;
    std::string fileName = "SCREEN";  // file-name prefix
    int Number = 0;                   // running file number
    int Quility = 2;                  // enlargement factor (the screen capture keeps it in 1..8)

    static constexpr float kDelay = 1.f;  // seconds of game time before the capture

    void Start() override;
    // fileName + Number (decimal) + ".png".
    std::string FilePath() const;

  private:
    Sequence CaptureLater();
};
