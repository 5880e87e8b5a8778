#pragma once
// Owns the root objects and runs the per-frame passes over them: update, deferred destruction, draw.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneSystem.h"

namespace Platform {

class IRenderer;
class Runtime;

class Scene {
public:
    explicit Scene(Vector2 screenSize = {1080, 1920}) : _screenSize(screenSize) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The frame loop this scene belongs to; null for a scene on its own.
    Runtime* GetRuntime() const { return _runtime; }
    void SetRuntime(Runtime* runtime) { _runtime = runtime; }

    // Screen size in pixels: the parent rectangle of every root object.
    Vector2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }

    // A new active object at the end of the parent's children (or of the roots).
    SceneObject& CreateObject(std::string name, RectTransform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    // An object by a "/"-separated path of names from a root, or null.
    SceneObject* Find(std::string_view path) const;

    // Start (once) and Update for every active, enabled component, in hierarchy order.
    void Update(float dt);
    // Ends the objects whose destruction was requested this frame.
    void FlushDestroyed();
    // Ends an object and its children now.
    void DestroyImmediate(SceneObject& object);
    void Draw(IRenderer& renderer);

    // The scene's system of type T, made as T(Scene&) on first use.
    template <class T> T& System() {
        static_assert(std::is_base_of_v<SceneSystem, T>);
        for (auto& [type, system] : _systems)
            if (type == typeid(T)) return static_cast<T&>(*system);
        auto& added = _systems.emplace_back(std::type_index(typeid(T)), std::make_unique<T>(*this));
        return static_cast<T&>(*added.second);
    }
    // Gives every system its before-draw pass; the frame loop calls it once a frame, renderer or not.
    void RunSystemsBeforeDraw();

private:
    friend class SceneObject;
    friend class RectTransform;

    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& object);
    void QueueDestroy(SceneObject& object) { _destroyQueue.emplace_back(&object); }
    void DrawObject(SceneObject& object, DrawContext& context);

    Vector2 _screenSize;
    Runtime* _runtime = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<ObjectRef<SceneObject>> _destroyQueue;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
};

} // namespace Platform
