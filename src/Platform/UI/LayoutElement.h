#pragma once
// Overrides the layout sizes of its object (a negative value leaves a size to the object's other
// elements), or takes the object out of its parent's layout altogether. Every change marks the layout.
#include "Platform/Scene/Component.h"
#include "Platform/UI/ILayoutElement.h"

namespace Platform {

class LayoutElement final : public Component, public ILayoutElement {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);

    float minWidth() const override { return _minWidth; }
    float preferredWidth() const override { return _preferredWidth; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }

    void SetMinWidth(float value) { Change(_minWidth, value); }
    void SetPreferredWidth(float value) { Change(_preferredWidth, value); }
    void SetFlexibleWidth(float value) { Change(_flexibleWidth, value); }
    void SetMinHeight(float value) { Change(_minHeight, value); }
    void SetPreferredHeight(float value) { Change(_preferredHeight, value); }
    void SetFlexibleHeight(float value) { Change(_flexibleHeight, value); }
    void SetLayoutPriority(int value);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Change(float& field, float value);
    void SetDirty();

    bool _ignoreLayout = false;
    float _minWidth = -1;
    float _preferredWidth = -1;
    float _flexibleWidth = -1;
    float _minHeight = -1;
    float _preferredHeight = -1;
    float _flexibleHeight = -1;
    int _layoutPriority = 1;
};

} // namespace Platform
