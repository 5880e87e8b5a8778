#pragma once
// Keeps the walkthrough's text box off what it talks about. The script moves the box's rectangle to
// its places; the box's face (card, text, button) is drawn at that place unless it would cover a
// lifted target, an arrow, a finger's ripple or the skip button, and then on the nearest side of them where
// it fits the screen. The lifted targets stay children of the box's rectangle, so the face moves alone.
#include <vector>

#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class SceneObject;
}

class TutorialBoxFace : public Platform::Component {
public:
    static constexpr float Gap = 24;       // canvas units between the face and what it keeps clear of
    static constexpr float Smoothing = 12; // per second, how fast the face follows its place

    // Set by the template: the face (a child of the box) and other objects to keep clear of.
    Platform::ObjectRef<Platform::SceneObject> face;
    std::vector<Platform::ObjectRef<Platform::SceneObject>> keepClear;

    // How far up (negative: down) a face at `box` moves, in the same units: zero when it covers none
    // of `clear`; otherwise the smallest move that leaves it clear and inside `screen`, or, when none
    // does, the one that leaves the least covered.
    static float Offset(const Platform::Rect& box, const std::vector<Platform::Rect>& clear,
                        const Platform::Rect& screen, float gap);

    // Puts the face at its place at once.
    void Place();

protected:
    void Update(float dt) override;

private:
    float Target() const;
};
