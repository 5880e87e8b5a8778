#pragma once
// What the walkthrough needs of the main screen, bound where the main screen is made: its view's
// transform (where the machine goes back) and the toolbar's collection button. Each getter looks
// the object up when called and gives null when it is gone.
#include <functional>

namespace Platform {
class Button;
class RectTransform;
} // namespace Platform

struct TutorialScreen {
    std::function<Platform::RectTransform*()> view;
    std::function<Platform::Button*()> collectionButton;
};
