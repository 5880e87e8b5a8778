#pragma once
// Owns the root objects and runs the per-frame passes over them: update, deferred destruction, draw.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/SceneObject.h"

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
};

} // namespace Platform
