#pragma once
// Makes the view of one reward item from the template of its type and size.
struct SkuViewParams;
class SkuView;

class ISkuViewFactory {
public:
    virtual ~ISkuViewFactory() = default;
    // The view under the parameter's parent, filled and active. Throws when neither the item's
    // template nor the default one of its size is there.
    virtual SkuView* Create(const SkuViewParams& param) = 0;
};
