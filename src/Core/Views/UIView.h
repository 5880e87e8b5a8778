#pragma once
// Base of the screen views: shows and hides a screen with a short fade of the canvas group on its
// object, and destroys the screen when its controller is disposed.
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class SceneObject;
}

class UIView : public Platform::Component {
public:
    static constexpr float FadeDuration = 0.25f;

    // Destroys the view's object with all its children.
    virtual void Dispose();
    // Activates the object, then fades its canvas group in; completes when the fade ends. Fails when
    // the object has no canvas group (after activating it).
    virtual Platform::Task<> Show();
    // Fades the canvas group out, then deactivates the object.
    virtual Platform::Task<> Hide();

private:
    Platform::Task<> Fade(float alpha);
};
