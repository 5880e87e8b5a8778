#pragma once
// A thread's chain of live instances of one class: `current` is the innermost, each links to the one
// it replaced through a member pointer.

namespace Platform::Detail {

// Takes `node` out of the chain, even when a newer instance is still alive.
template <class T> void Unlink(T*& current, T* node, T* T::*previous) {
    if (current == node) {
        current = node->*previous;
        return;
    }
    for (T* s = current; s; s = s->*previous)
        if (s->*previous == node) {
            s->*previous = node->*previous;
            return;
        }
}

} // namespace Platform::Detail
