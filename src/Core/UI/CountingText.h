#pragma once
// A number label that counts from one whole number to another: each frame writes the animated value
// truncated toward zero, the last frame the end value. Bound to the label: the count stops when it
// goes. Counts started one after the other are not cancelled; each writes while it runs.
#include "Platform/Tween/Tween.h"

namespace Platform {
class Text;
}

class CountingText {
public:
    // Linear over `duration` seconds. Without tweens in the label's scene it writes `to` at once.
    static Platform::Tween Count(Platform::Text& label, int from, int to, float duration);
    // The label's text read as a decimal whole number; 0 when it is none.
    static int Read(const Platform::Text& label);
};
