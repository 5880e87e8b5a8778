#pragma once
// Keeps an object shown exactly while a condition of the screen holds, checked every frame: the line
// of an empty list, a remark that stands in for a hidden group.
#include <functional>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class SceneObject;
}

class ShowWhen : public Platform::Component {
public:
    // Set by the template; the target must not be this component's own object.
    std::function<bool()> condition;
    Platform::ObjectRef<Platform::SceneObject> target;

    void Refresh();

protected:
    void Awake() override { Refresh(); }
    void Update(float) override { Refresh(); }
};
