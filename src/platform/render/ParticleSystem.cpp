/*
 * Simulates particles on the CPU and draws them as camera-facing quads in one mesh. Play starts
 * emission with a burst, OnUpdate drives Simulate, which emits, moves and removes particles, and
 * BuildDraw turns the survivors into geometry. Two flags track the state: emitting_ ends with the
 * duration, while playing_ lasts until the final particle has died.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace platform {

PLATFORM_COMPONENT(ParticleSystem)

namespace {

constexpr float kGravity = 9.81f;

// A round spot that fades at its rim: what a particle looks like without a texture of its own.
std::shared_ptr<const Material> DefaultParticleMaterial() {
    // Built on the first call and shared by all systems that need it.
    static const std::shared_ptr<const Material> kMaterial = [] {
        const int n = 32;
        auto tex = std::make_shared<Texture>(n, n, glm::u8vec4(255, 255, 255, 0));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                // Alpha falls from the centre to 0 at a distance of 1, and the clamp keeps the
                // corners at 0. Pixel (16, 16) has dx = dy = 0.03125, so a is about 0.956 and the
                // stored alpha 243.
                float a = glm::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                tex->pixels().SetPixel(x, y,
                                       glm::u8vec4(255, 255, 255, static_cast<unsigned char>(a * 255.0f)));
            }
        tex->wrapMode = WrapMode::Clamp;
        auto m = std::make_shared<Material>();
        m->name = "Default-Particle";
        m->shading = Shading::Unlit;
        m->blend = BlendMode::Transparent;
        m->cull = CullMode::Off;
        m->SetMainTexture(tex);
        return m;
    }();
    return kMaterial;
}

}  // namespace

ParticleSystem::ParticleSystem() : quads_(std::make_shared<Mesh>("particles")) {}

void ParticleSystem::Fields(FieldVisitor& v) {
    MaterialFields(v);
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("colorOverLifetime", colorOverLifetime);
    v("endColor", endColor);
    v("endSizeScale", endSizeScale);
    v("gravityModifier", gravityModifier);
    v("rateOverTime", rateOverTime);
    v("burstCount", burstCount);
    v("maxParticles", maxParticles);
    v("shape", shape);
    v("shapeAngle", shapeAngle);
    v("shapeRadius", shapeRadius);
    v("simulationSpace", simulationSpace);
    v("randomSeed", randomSeed);
}

void ParticleSystem::OnCreate() {
    // The one place that seeds the generator: equal seeds give equal sequences, and a later Play
    // continues the sequence instead of repeating it.
    rng_.seed(static_cast<unsigned>(randomSeed));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Clears as well, so that old particles do not reappear when the component is enabled again.
    Stop(false, true);
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : WithChildren(withChildren)) {
        // A system that has stopped emitting but still has live particles passes this test and
        // starts anew, with those particles left in place.
        if (ps->playing_ && ps->emitting_) continue;  // already playing: carries on, as a restart would
        ps->playing_ = ps->emitting_ = true;
        ps->time_ = 0.0f;
        ps->emitDebt_ = 0.0f;
        ps->Emit(ps->burstCount);
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : WithChildren(withChildren)) {
        // Without clear, existing particles live on: Simulate moves and ages them whatever these
        // flags say.
        ps->playing_ = ps->emitting_ = false;
        if (clear) ps->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : WithChildren(withChildren)) ps->particles_.clear();
}

float ParticleSystem::Random01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the cap are dropped, not postponed: with maxParticles 100 and 95 alive,
    // Emit(20) adds 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
    if (shape == ParticleShape::Sphere) {
        // Uniform direction on the sphere, uniform position in the ball.
        float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * static_cast<float>(M_PI);
        // The max guards against a tiny negative value from rounding, which would make the root
        // NaN.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = glm::vec3(r * std::cos(a), r * std::sin(a), z);
        // Volume grows with the cube of the radius, so the cube root prevents crowding at the
        // centre: a draw of 0.125 lands at half the radius.
        pos = dir * shapeRadius * std::cbrt(Random01());
    } else {
        // The same idea for a disc, whose area grows with the square: a draw of 0.25 lands at half
        // the radius.
        float a = Random01() * 2.0f * static_cast<float>(M_PI), r = shapeRadius * std::sqrt(Random01());
        pos = glm::vec3(r * std::cos(a), r * std::sin(a), 0.0f);
        float cosMax = std::cos(glm::radians(glm::clamp(shapeAngle, 0.0f, 90.0f)));
        // Drawing the cosine evenly spreads directions evenly over the cap around +Z. For 60
        // degrees cosMax is 0.5, and a draw of 0.5 gives cz = 0.75, about 41 degrees off the axis.
        // An angle of 0 shoots straight ahead.
        float cz = 1.0f - Random01() * (1.0f - cosMax), b = Random01() * 2.0f * static_cast<float>(M_PI);
        float s = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
        dir = glm::vec3(s * std::cos(b), s * std::sin(b), cz);
    }
    Particle p;
    p.velocity = dir * startSpeed;
    p.position = pos;
    // World particles are converted once at birth, so they stay behind when the emitter moves.
    // Local ones keep emitter coordinates and follow it through WorldPosition.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    p.age = 0.0f;
    // BuildDraw divides by the lifetime, so it must not be zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) return;
    if (playing_ && emitting_) {
        time_ += dt;
        // Carries the fraction of a particle from step to step. At a rate of 10 and steps of 0.016
        // s the debt grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += rateOverTime * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        if (time_ >= duration) {
            if (looping && duration > 0.0f) {
                // Keeps the overshoot so loops do not drift: 5.02 with a duration of 5 continues
                // at 0.02.
                time_ = std::fmod(time_, duration);
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local velocities are in the emitter's frame, so gravity is turned into it and still pulls
    // down in the world when the emitter is tilted.
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removal after ageing keeps age below lifetime for the survivors, so BuildDraw's t stays
    // under 1. It also preserves their order, on which the oldest-first drawing relies.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Bounds(transform().position(), glm::vec3(0.0f));
    Bounds b(WorldPosition(particles_[0]), glm::vec3(0.0f));
    float biggest = 0.0f;
    for (auto& p : particles_) {
        b.Encapsulate(WorldPosition(p));
        // Centres alone would leave out the quads, so the box grows by the largest size a particle
        // can reach: size 0.5 with endSizeScale 2 gives 1.
        biggest = std::max(biggest, p.size * std::max(1.0f, endSizeScale));
    }
    b.Expand(biggest);
    return b;
}

bool ParticleSystem::BuildDraw(const RenderView& view, DrawCall& out) {
    if (particles_.empty()) return false;
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> c;
    std::vector<int> tri;
    const size_t count = particles_.size();
    v.reserve(count * 4);
    // Oldest first, so younger particles are drawn over them.
    for (size_t i = 0; i < count; ++i) {
        const auto& p = particles_[i];
        float t = p.age / p.lifetime;
        // Size 1 with endSizeScale 0.5 is 0.75 wide at half its life, so half is 0.375.
        float half = p.size * glm::mix(1.0f, endSizeScale, t) * 0.5f;
        glm::vec4 col = colorOverLifetime ? glm::mix(p.color, endColor, t) : p.color;
        glm::vec3 center = WorldPosition(p), r = view.right * half, u = view.up * half;
        int base = static_cast<int>(v.size());
        v.insert(v.end(), {center - r - u, center + r - u, center + r + u, center - r + u});
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int k = 0; k < 4; ++k) {
            n.push_back(-view.forward);
            c.push_back(col);
        }
        // Bottom left, top left, top right, then bottom right: clockwise from the camera, as Mesh
        // expects. The second particle has base 4 and gives 4, 7, 6, 4, 6, 5.
        tri.insert(tri.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    // Vertices go first, because SetVertices would discard channels sized for another particle
    // count. Reusing one mesh keeps its uid, and the raised version prompts the new upload.
    quads_->SetVertices(std::move(v));
    quads_->SetNormals(std::move(n));
    quads_->SetUVs(std::move(uv));
    quads_->SetColors(std::move(c));
    quads_->SetTriangles(std::move(tri));
    out.mesh = quads_;
    // The corners are already in world space, so a model matrix would move them twice.
    out.model = glm::mat4(1.0f);
    out.doubleSided = true;
    out.fallbackMaterial = DefaultParticleMaterial();
    return true;
}

}  // namespace platform
