#pragma once
// A pool of scene objects that each carry a T component: made in advance, parked inactive under a
// group object while idle, and handed out again instead of made anew.
//
// Spawn moves an instance under the given parent and activates it (its components see OnEnable);
// Despawn deactivates it and parks it under the group. An instance whose object was destroyed while
// out simply leaves the pool. Destroying the pool destroys the group and what is parked there.
#include <algorithm>
#include <cassert>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Di/DiContainer.h"
#include "Platform/Di/DiError.h"
#include "Platform/Di/Template.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/Scene.h"

namespace Platform {

template <class T> class MemoryPool {
public:
    // Makes one instance under the group's transform.
    using Create = std::function<T*(RectTransform* group)>;

    // Makes the group object (a root named groupName) and initialSize parked instances.
    MemoryPool(Scene& scene, std::string groupName, Create create, int initialSize = 0)
        : _scene(scene), _groupName(std::move(groupName)), _create(std::move(create)) {
        GroupTransform();
        for (int i = 0; i < initialSize; ++i)
            _idle.push_back(Make());
    }
    ~MemoryPool() {
        if (SceneObject* group = _group.Get()) group->Destroy();
    }
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    static Create FromTemplate(Template tmpl, DiContainer& container) {
        return [tmpl = std::move(tmpl), &container](RectTransform* group) {
            return InstantiateTemplate<T>(tmpl, group, container);
        };
    }

    // An idle instance (a new one when none is idle), moved under the parent (null: left under the
    // group) and activated.
    T* Spawn(RectTransform* parent) {
        T* item = nullptr;
        while (!item && !_idle.empty()) {
            item = _idle.back().Get();
            _idle.pop_back();
        }
        if (!item) item = Make().Get();
        SceneObject& object = item->Object();
        if (parent) object.Transform().SetParent(parent);
        object.SetActive(true);
        return item;
    }

    // Parks the instance. Refused, with an error in the log (and an assert in Debug builds), for null,
    // for an instance that is already parked and for one this pool did not make.
    void Despawn(T* item) {
        const char* refusal = !item               ? "null"
                              : IsIdle(item)      ? "already parked"
                              : !IsFromPool(item) ? "not from this pool"
                                                  : nullptr;
        if (refusal) {
            Log::Error("MemoryPool<{}> \"{}\": refused to despawn an instance that is {}",
                       DiError::TypeName<T>(), _groupName, refusal);
            assert(!"MemoryPool: refused despawn");
            return;
        }
        Park(*item);
        _idle.emplace_back(item);
    }

    int NumTotal() const {
        return static_cast<int>(
            std::count_if(_all.begin(), _all.end(), [](const auto& ref) { return bool(ref); }));
    }
    int NumInactive() const {
        return static_cast<int>(
            std::count_if(_idle.begin(), _idle.end(), [](const auto& ref) { return bool(ref); }));
    }
    int NumActive() const { return NumTotal() - NumInactive(); }
    // Null once the scene destroyed it; made again when an instance is next parked.
    SceneObject* Group() const { return _group.Get(); }

private:
    RectTransform& GroupTransform() {
        if (!_group) _group = &_scene.CreateObject(_groupName);
        return _group->Transform();
    }

    ObjectRef<T> Make() {
        RectTransform& group = GroupTransform();
        T* made = _create(&group);
        if (!made)
            throw DiError("MemoryPool of " + DiError::Describe(typeid(T), "") + ": the factory made nothing");
        std::erase_if(_all, [](const auto& ref) { return !ref; });
        _all.emplace_back(made);
        Park(*made);
        return ObjectRef<T>(made);
    }

    void Park(T& item) {
        SceneObject& object = item.Object();
        object.SetActive(false);
        object.Transform().SetParent(&GroupTransform());
    }

    bool IsIdle(const T* item) const {
        return std::any_of(_idle.begin(), _idle.end(), [item](const auto& ref) { return ref.Get() == item; });
    }
    bool IsFromPool(const T* item) const {
        return std::any_of(_all.begin(), _all.end(), [item](const auto& ref) { return ref.Get() == item; });
    }

    Scene& _scene;
    std::string _groupName;
    Create _create;
    ObjectRef<SceneObject> _group;
    std::vector<ObjectRef<T>> _idle; // parked, the most recently parked last
    std::vector<ObjectRef<T>> _all;  // every instance made and not yet destroyed
};

// Binds MemoryPool<T> (single, made on request) over a template; the pool is made with initialSize
// parked instances under a group object named groupName. An empty template is refused at once.
template <class T>
DiContainer::Binder<MemoryPool<T>> BindMemoryPool(DiContainer& container, Scene& scene, std::string groupName,
                                                  Template tmpl, int initialSize, std::string id = {}) {
    if (!tmpl)
        throw DiError("DiContainer: the memory pool of " + DiError::Describe(typeid(T), "") +
                      " has no template");
    return container.Bind<MemoryPool<T>>(std::move(id))
        .FromFactory(
            [&scene, groupName = std::move(groupName), tmpl = std::move(tmpl), initialSize](DiContainer& c) {
                return std::make_shared<MemoryPool<T>>(scene, groupName, MemoryPool<T>::FromTemplate(tmpl, c),
                                                       initialSize);
            })
        .AsSingle();
}

} // namespace Platform
