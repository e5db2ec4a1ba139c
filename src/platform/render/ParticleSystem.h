#pragma once
// Particle effects: camera-facing quads that fly off with a start speed, fall with gravity and fade
// out over their lifetime. A system emits `rateOverTime` particles a second and `burstCount` at the
// start of each cycle while it plays; Emit(count) adds particles at once, playing or not. isPlaying
// stays true until the system was stopped, or, when it does not loop, until its duration has passed
// and its last particle has died. Simulated in game time; same inputs give the same particles.
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/render/RendererComponent.h"

namespace platform {

enum class ParticleShape { Cone, Sphere };
enum class SimulationSpace { Local, World };

template <>
struct EnumNames<ParticleShape> {
    static inline const std::vector<std::pair<ParticleShape, const char*>> names{
        {ParticleShape::Cone, "Cone"}, {ParticleShape::Sphere, "Sphere"}};
};
template <>
struct EnumNames<SimulationSpace> {
    static inline const std::vector<std::pair<SimulationSpace, const char*>> names{
        {SimulationSpace::Local, "Local"}, {SimulationSpace::World, "World"}};
};

class ParticleSystem : public RendererComponent {
  public:
    PLATFORM_COMPONENT_NAME(ParticleSystem)
    ParticleSystem();
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    bool colorOverLifetime = false;  // fade from startColor to endColor over each particle's life
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float endSizeScale = 1.0f;  // size at the end of a particle's life, as a share of its start size
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;
    int burstCount = 0;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half angle, degrees, around the object's forward (+z)
    float shapeRadius = 1.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int randomSeed = 1;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    // Advances the simulation by `dt` seconds (OnUpdate calls it with the frame time).
    void Simulate(float dt);

    Bounds bounds() const override;
    bool HasGeometry() const override { return !particles_.empty(); }
    bool BuildDraw(const RenderView& view, DrawCall& out) override;

    struct Particle {
        glm::vec3 position;  // in the simulation space
        glm::vec3 velocity;
        float age, lifetime, size;
        glm::vec4 color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    std::vector<ParticleSystem*> WithChildren(bool withChildren);
    void EmitOne();
    glm::vec3 WorldPosition(const Particle& p) const;
    float Random01();

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0.0f, emitDebt_ = 0.0f;
    std::shared_ptr<Mesh> quads_;
};

}  // namespace platform
