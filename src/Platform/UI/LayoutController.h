#pragma once
// Base of the components that set rect transforms from layout sizes: the layout groups, which place
// their children, and the content size fitter, which sizes its own object.
//
// While enabled a controller is known to the scene's LayoutRebuilder. Each frame, before drawing, the
// rebuilder compares InputsDigest() with the digest taken when the controller was last laid out, so
// what the toolkit cannot see happen (children added, removed, reordered or switched on and off,
// a changed own size, edited settings) still leads to a rebuild.
// An override of OnEnable or OnDisable calls the base.
#include <cstddef>
#include <functional>

#include "Platform/Scene/Component.h"

namespace Platform {

class LayoutController : public Component {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Groups place their children, and a layout root reaches up through consecutive groups. Other
    // controllers size their own object and run before the groups on that object.
    virtual bool IsLayoutGroup() const { return false; }

    // Marks the layout this controller belongs to for rebuilding.
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // A digest of everything the controller's result depends on apart from the layout sizes of
    // elements (those mark the layout themselves when they change).
    virtual std::size_t InputsDigest() const = 0;

    template <class T> static void Mix(std::size_t& digest, const T& value) {
        digest ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (digest << 6) + (digest >> 2);
    }

private:
    friend class LayoutRebuilder;
    std::size_t _laidOutDigest = 0;
};

} // namespace Platform
