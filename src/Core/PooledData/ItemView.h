#pragma once
// Base of every row or cell view of a pooled list, bound to one item at a time.
//
// A view is bound again every time it is recycled, so Initialize sets every visible part from the
// data it gets. A view bound to an index whose item is not loaded is shown empty instead: by
// default its children are hidden until the next binding, and Data() reads as none, so button
// handlers (wired once, when the view is made) read Data() at the moment of the click and do nothing
// while it is none; a tap never acts on the item the view showed before.
#include <optional>
#include <vector>

#include "Core/PooledData/PooledData.h"
#include "Core/Pooling/IPoolingGameObject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"

template <class TItem> class ItemView : public Platform::Component, public virtual IPoolingGameObject {
public:
    Platform::RectTransform& Transform() const override { return Component::Transform(); }
    const Platform::LivenessToken& Liveness() const override { return Component::Liveness(); }
    void Dispose() {}

    // Shows this item.
    virtual void Initialize(const PooledData<TItem>& data) = 0;
    // Called when the view goes back into its pool.
    virtual void Upload() = 0;

    // What the data providers call: bind to a loaded item, or show empty.
    void Bind(const PooledData<TItem>& data) {
        RestoreHidden();
        _data.emplace(data);
        Initialize(*_data);
    }
    void BindEmpty() {
        _data.reset();
        ShowEmpty();
    }
    // The item shown, or none while the view is empty.
    const PooledData<TItem>* Data() const { return _data ? &*_data : nullptr; }

protected:
    // Hides the children that are showing; the next Bind shows them again.
    virtual void ShowEmpty() {
        auto& node = Object();
        for (const auto& child : node.Children())
            if (child->activeSelf()) {
                child->SetActive(false);
                _hiddenChildren.emplace_back(child.get());
            }
    }

private:
    void RestoreHidden() {
        for (auto& child : _hiddenChildren)
            if (child) child->SetActive(true);
        _hiddenChildren.clear();
    }

    std::optional<PooledData<TItem>> _data;
    std::vector<Platform::ObjectRef<Platform::SceneObject>> _hiddenChildren;
};
