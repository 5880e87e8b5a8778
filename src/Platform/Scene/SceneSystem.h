#pragma once
// Per-scene state of a higher layer (the UI's layout rebuilder), kept by the scene so components reach
// it without globals. A system is made on first use, ends after the scene's objects, and gets a pass
// once a frame after updates, tweens and task continuations, just before drawing.
namespace Platform {

class SceneSystem {
public:
    SceneSystem() = default;
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    virtual void BeforeDraw() {}
};

} // namespace Platform
