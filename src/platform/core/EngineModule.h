#pragma once
// A subsystem of the engine (physics, input, drawing, audio) that takes part in the frame.
namespace platform {

class SceneObject;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* ModuleName() const = 0;
    virtual void OnFrameBegin() {}           // before the physics steps: read input
    virtual void OnPhysicsStep(float) {}     // after OnFixedUpdate: step the world, send contacts
    virtual void OnBeforeUpdate() {}         // after the start hooks, before OnUpdate: UI events
    virtual void OnBeforeDraw() {}           // after OnLateUpdate: visibility
    virtual void OnDraw() {}                 // draw (window runs only)
    virtual void OnFrameEnd() {}             // after end-of-frame routines
    virtual void OnObjectDestroyed(SceneObject*) {}  // before the object is deleted
    virtual void OnSceneUnload() {}          // after the old scene's objects are gone
};

}  // namespace platform
