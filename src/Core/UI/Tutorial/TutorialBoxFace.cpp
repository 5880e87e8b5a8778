/*
 * Finds a vertical place for the text box's face that keeps clear of what the walkthrough shows.
 * Target gathers world rectangles from the scene, Offset picks the best move among a few
 * candidates, and the result is scaled back to the box's local units. Update recomputes the target
 * on each call and eases the face toward it, while Place jumps there. The search starts from the
 * box's rectangle and not the face's, so the easing does not feed back into the target.
 */
#include "Core/UI/Tutorial/TutorialBoxFace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Core/UI/Tutorial/FingerView.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"

using namespace Platform;

namespace {

// Where two clear rectangles overlap, the shared part counts twice: the sum serves to compare
// places, not to measure them.
float CoveredArea(const Rect& face, const std::vector<Rect>& clear) {
    float area = 0;
    for (const auto& r : clear) {
        const Rect overlap = Rect::Intersect(face, r);
        area += overlap.width * overlap.height;
    }
    return area;
}

Rect Moved(const Rect& r, float dy) {
    return {r.x, r.y + dy, r.width, r.height};
}

// Checks only the vertical edges, as the face moves only up and down. The half unit of slack
// absorbs rounding.
bool OnScreen(const Rect& r, const Rect& screen) {
    return r.yMin() >= screen.yMin() - 0.5f && r.yMax() <= screen.yMax() + 0.5f;
}

// The topmost object of the scene the object is in.
const SceneObject& TopOf(const SceneObject& object) {
    const SceneObject* top = &object;
    while (top->Parent())
        top = top->Parent();
    return *top;
}

} // namespace

float TutorialBoxFace::Offset(const Rect& box, const std::vector<Rect>& clear, const Rect& screen,
                              float gap) {
    if (CoveredArea(box, clear) <= 0 && OnScreen(box, screen)) return 0;
    std::vector<float> candidates = {0};
    for (const auto& r : clear) {
        // With a box from 100 to 200, a clear rectangle from 150 to 250 and a gap of 24, the moves
        // are +174 (face at 274 to 374) and -74 (face at 26 to 126). On a screen from 0 to 1000
        // both fit, and -74 wins as the shorter.
        candidates.push_back(r.yMax() + gap - box.yMin()); // just above it
        candidates.push_back(r.yMin() - gap - box.yMax()); // just below it
    }
    // The places just inside the screen's bottom and top edges give a choice that can fit when
    // those beside the rectangles run off it.
    candidates.push_back(screen.yMin() + gap - box.yMin());
    candidates.push_back(screen.yMax() - gap - box.yMax());
    float best = 0, bestCovered = std::numeric_limits<float>::max();
    bool bestFits = false;
    for (const float dy : candidates) {
        const Rect face = Moved(box, dy);
        const bool fits = OnScreen(face, screen);
        const float covered = CoveredArea(face, clear);
        // Fitting the screen comes first, then the smaller covered area, then the shorter move. On
        // a full tie the earlier candidate stays.
        const bool better = fits != bestFits         ? fits
                            : covered != bestCovered ? covered < bestCovered
                                                     : std::fabs(dy) < std::fabs(best);
        if (better) best = dy, bestCovered = covered, bestFits = fits;
    }
    return best;
}

float TutorialBoxFace::Target() const {
    const SceneObject* faceObject = face.Get();
    if (!faceObject) return 0;
    const RectTransform& box = Transform();
    std::vector<Rect> clear;
    const auto add = [&](const SceneObject& object) {
        if (object.activeInHierarchy()) clear.push_back(object.Transform().WorldRect());
    };
    // Lifted targets are children of the box, so each active child except the face itself is kept
    // clear.
    for (int i = 0; i < box.ChildCount(); ++i)
        if (const SceneObject& child = box.GetChild(i)->Object(); &child != faceObject) add(child);
    const SceneObject& top = TopOf(Object());
    // An arrow bounces: wherever it is in its bounce, its whole way is kept clear.
    for (const ArrowView* arrow : top.GetComponentsInChildren<ArrowView>()) {
        Rect way = arrow->Transform().WorldRect();
        // The bounce is in local units, so the arrow's vertical world scale converts it. An arrow
        // 100 high at y 500 with a bounce of 20 gives a band from 480 to 620.
        const float bounce = ArrowView::BounceHeight * std::fabs(arrow->Transform().LocalToWorld().d);
        way.y -= bounce;
        way.height += 2 * bounce;
        clear.push_back(way);
    }
    // A finger's own rectangle lies under the tile it taps: its ripple on the tile is kept clear; the
    // hand may reach over the face's edge from below, as it points up.
    for (const FingerView* finger : top.GetComponentsInChildren<FingerView>())
        if (const auto* ripple = finger->circleImage.Get()) add(ripple->Object());
    for (const auto& object : keepClear)
        if (const SceneObject* kept = object.Get()) add(*kept);
    const float scale = std::fabs(box.LocalToWorld().d);
    const Rect screen = top.Transform().WorldRect();
    // Offset works in world units. At a scale of 2 the gap of 24 becomes 48, and a move of 100
    // comes back as 50 local units; a scale of zero yields no move instead of a division by zero.
    const float offset = Offset(box.WorldRect(), clear, screen, Gap * scale);
    return scale > 0 ? offset / scale : 0;
}

void TutorialBoxFace::Place() {
    if (SceneObject* faceObject = face.Get()) faceObject->Transform().anchoredPosition.y = Target();
}

void TutorialBoxFace::Update(float dt) {
    SceneObject* faceObject = face.Get();
    if (!faceObject) return;
    float& y = faceObject->Transform().anchoredPosition.y;
    const float target = Target();
    // Within half a unit the face snaps to its target, which ends an approach that would otherwise
    // only creep closer.
    if (std::fabs(target - y) < 0.5f) {
        if (y != target) y = target;
        return;
    }
    // A frame of 0.016 s covers about 19% of the remaining way. The cap at 1 makes a frame longer
    // than 1/12 s land on the target and not overshoot it.
    y += (target - y) * std::min(1.f, dt * Smoothing);
}
