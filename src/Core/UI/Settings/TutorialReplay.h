#pragma once
// What the settings popup's replay button starts once the popup has closed: the first-launch
// walkthrough on the main screen, not awaited. Resolved only when the button is used.
#include <functional>

struct TutorialReplay {
    std::function<void()> run;
};
