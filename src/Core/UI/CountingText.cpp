/*
 * Animates a label's number through a float tween and reads such a number back from the label's
 * text.
 */
#include "Core/UI/CountingText.h"

#include <charconv>
#include <cmath>
#include <string>

#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Text.h"

using namespace Platform;

Tween CountingText::Count(Text& label, int from, int to, float duration) {
    TweenManager* tweens = SceneTweens::Find(label.Object());
    if (!tweens) {
        label.text = std::to_string(to);
        return {};
    }
    Text* target = &label;
    // Truncation turns 3.9 into 3 and -3.9 into -3. The cast goes to long long because the largest
    // int rounds up to 2147483648 as a float, which an int cannot hold.
    auto count = SceneTweens::To<float>(
        *tweens, label, &label.text, [from] { return static_cast<float>(from); },
        [target](float value) { target->text = std::to_string(static_cast<long long>(std::trunc(value))); },
        static_cast<float>(to), duration);
    // Exact at the end, also beyond what a float holds exactly.
    count.SetEase(Ease::Linear).OnComplete([target, to] { target->text = std::to_string(to); });
    return count;
}

// The whole text must be one number: "-5" gives -5, but "1,200", "12 ", an empty text or a value
// too large for int is logged and gives 0, not the part read so far.
int CountingText::Read(const Text& label) {
    const std::string& text = label.text;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Error("The counter's text \"{}\" is not a whole number; it counts from 0", text);
        return 0;
    }
    return value;
}
