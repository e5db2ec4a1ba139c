#pragma once
// World settings of the 3D and 2D physics, read from assets/settings/physics.json:
//
//   { "gravity": [0, -27.5, 0], "solver": "MLCP", "solverIterations": 20,
//     "ignoreCollisions": [["Rope", "Rope"], ["UI", "*"]], ... }
//
// "*" in a pair stands for every layer. Unknown layer names are load errors.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Fields.h"
#include "platform/physics/LayerCollisionMatrix.h"

namespace platform {

// How the 3D world solves contacts and joints. MLCP solves each island exactly (stiff rope
// chains), the sequential-impulse solver iterates (cheaper, springier chains).
enum class PhysicsSolverType { SequentialImpulse = 0, MLCP = 1 };

template <>
struct EnumNames<PhysicsSolverType> {
    static inline const std::vector<std::pair<PhysicsSolverType, const char*>> names{
        {PhysicsSolverType::SequentialImpulse, "SequentialImpulse"}, {PhysicsSolverType::MLCP, "MLCP"}};
};

struct PhysicsSettings {
    static constexpr const char* kAssetPath = "settings/physics.json";
    // The direct solver's dense matrix is rows x rows; far below where its set-up breaks down.
    static constexpr int kMaxMlcpIslandRows = 2000;

    // The game's pace: under this pull a ball falls from its hook to the pins in about a second.
    glm::vec3 gravity{0.0f, -27.5f, 0.0f};
    PhysicsSolverType solver = PhysicsSolverType::MLCP;
    int solverIterations = 20;
    // With MLCP: islands with more constraint rows than this use the sequential-impulse solver,
    // whose cost grows with the rows instead of their cube.
    int mlcpMaxIslandRows = 200;
    float bounceThreshold = 2.0f;        // slower impacts do not bounce
    // A body slower than this for two seconds sleeps; under the strong pull resting contacts jitter
    // above a lower threshold and standing pins would creep over.
    float sleepLinearThreshold = 0.2f;
    float sleepAngularThreshold = 0.2f;
    bool queriesHitTriggers = true;
    bool continuousCollision = true;  // sweeps fast small bodies so they do not tunnel
    float hingeLimitSoftness = 1.0f;  // share of a limit violation corrected per step (0..1)
    float hingeLimitBias = 0.3f;
    std::vector<std::array<std::string, 2>> ignoreCollisions;

    glm::vec2 gravity2D{0.0f, -27.5f};
    int velocityIterations2D = 8;
    int positionIterations2D = 3;

    void Fields(FieldVisitor& v);

    // Loads and checks the file; throws LoadError naming the file and the field.
    static std::shared_ptr<PhysicsSettings> LoadAsset(const std::string& path);
    static std::shared_ptr<PhysicsSettings> FromJson(const Json& json, const std::string& path);
    // The settings of the game: the asset when it loads, else its copy built into the game, else
    // these defaults (the errors are logged).
    static std::shared_ptr<const PhysicsSettings> LoadOrDefault();

    // Fills `matrix` from ignoreCollisions with the layer names of platform::Layers.
    // Throws LoadError (file = `file`) for an unknown layer name.
    void BuildMatrix(LayerCollisionMatrix& matrix, const std::string& file = kAssetPath) const;
};

}  // namespace platform
