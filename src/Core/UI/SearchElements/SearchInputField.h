#pragma once
// The text field of the in-popup searches. With needRefocus set, losing the selection (a tap on a
// result tile, on the backdrop, anywhere) selects the field again within the same frame, so the
// keyboard keeps typing into it; without it the field deselects as any input field does.
//
// The first time the field becomes active it tells the screen keyboard not to take touches outside
// itself, so taps on the screen reach it while the keyboard is up.
#include "Platform/UI/InputField.h"

class SearchInputField : public Platform::InputField {
public:
    bool needRefocus = false;

    void OnDeselect() override;

protected:
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    bool _refocus = false;
};
