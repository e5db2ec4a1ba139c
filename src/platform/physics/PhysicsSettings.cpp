/*
 * Loads the physics settings from JSON and turns their ignored layer pairs into a collision
 * matrix. Both load paths end in FromJson, which reads the fields, checks their ranges and tries
 * BuildMatrix on a throwaway matrix, so a bad file fails as a whole at load time. LoadOrDefault
 * wraps this so that the game still gets usable settings when loading throws a LoadError.
 */
#include "platform/physics/PhysicsSettings.h"

#include <cmath>

#include "platform/core/DataAsset.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {

// The strings are the keys in the JSON asset, and FromJson repeats them in its errors, so change
// both together.
void PhysicsSettings::Fields(FieldVisitor& v) {
    v("gravity", gravity);
    v("solver", solver);
    v("solverIterations", solverIterations);
    v("mlcpMaxIslandRows", mlcpMaxIslandRows);
    v("bounceThreshold", bounceThreshold);
    v("sleepLinearThreshold", sleepLinearThreshold);
    v("sleepAngularThreshold", sleepAngularThreshold);
    v("queriesHitTriggers", queriesHitTriggers);
    v("continuousCollision", continuousCollision);
    v("hingeLimitSoftness", hingeLimitSoftness);
    v("hingeLimitBias", hingeLimitBias);
    v("ignoreCollisions", ignoreCollisions);
    v("gravity2D", gravity2D);
    v("velocityIterations2D", velocityIterations2D);
    v("positionIterations2D", positionIterations2D);
}

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Throws at the first failed check, so a file with several bad fields reports just one of them.
void Check(bool ok, const std::string& file, const char* field, const char* message) {
    if (!ok) throw LoadError(file, field, message);
}

}  // namespace

std::shared_ptr<PhysicsSettings> PhysicsSettings::LoadAsset(const std::string& path) {
    return FromJson(Resources::ReadJson(path), path);
}

std::shared_ptr<PhysicsSettings> PhysicsSettings::FromJson(const Json& json, const std::string& path) {
    auto s = LoadFieldsJson<PhysicsSettings>(json, path);
    Check(Finite(s->gravity), path, "gravity", "must be finite");
    Check(std::isfinite(s->gravity2D.x) && std::isfinite(s->gravity2D.y), path, "gravity2D",
          "must be finite");
    Check(s->solverIterations >= 1 && s->solverIterations <= 1000, path, "solverIterations",
          "must be between 1 and 1000");
    // The message spells out 2000, so it has to change together with kMaxMlcpIslandRows.
    Check(s->mlcpMaxIslandRows >= 0 && s->mlcpMaxIslandRows <= kMaxMlcpIslandRows, path, "mlcpMaxIslandRows",
          "must be between 0 and 2000");
    Check(s->velocityIterations2D >= 1 && s->velocityIterations2D <= 1000, path, "velocityIterations2D",
          "must be between 1 and 1000");
    Check(s->positionIterations2D >= 1 && s->positionIterations2D <= 1000, path, "positionIterations2D",
          "must be between 1 and 1000");
    // With no upper bound, infinity would pass the comparison, so isfinite is tested too.
    Check(std::isfinite(s->bounceThreshold) && s->bounceThreshold >= 0, path, "bounceThreshold",
          "must be a number >= 0");
    Check(std::isfinite(s->sleepLinearThreshold) && s->sleepLinearThreshold >= 0, path,
          "sleepLinearThreshold", "must be a number >= 0");
    Check(std::isfinite(s->sleepAngularThreshold) && s->sleepAngularThreshold >= 0, path,
          "sleepAngularThreshold", "must be a number >= 0");
    // Two bounds suffice here: NaN and infinity fail these comparisons.
    Check(s->hingeLimitSoftness > 0 && s->hingeLimitSoftness <= 1, path, "hingeLimitSoftness",
          "must be above 0 and at most 1");
    Check(s->hingeLimitBias >= 0 && s->hingeLimitBias <= 1, path, "hingeLimitBias",
          "must be between 0 and 1");
    LayerCollisionMatrix probe;
    s->BuildMatrix(probe, path);  // unknown layer names fail the load
    return s;
}

std::shared_ptr<const PhysicsSettings> PhysicsSettings::LoadOrDefault() {
    if (!Resources::Exists(kAssetPath)) {
        Log::Warning(std::string(kAssetPath) + " is missing; the physics runs with built-in settings");
        return std::make_shared<const PhysicsSettings>();
    }
    try {
        return Resources::ReadOrBuiltIn(kAssetPath, [](const Json& json, const std::string& file) {
            return std::shared_ptr<const PhysicsSettings>(FromJson(json, file));
        });
    } catch (const LoadError& e) {
        // Exceptions of types other than LoadError are not handled here and reach the caller.
        Resources::LogLoadError(e);
        return std::make_shared<const PhysicsSettings>();
    }
}

// Both names of a pair are resolved before anything is written for it, so a bad name leaves its
// own pair unapplied while earlier pairs remain in the matrix.
void PhysicsSettings::BuildMatrix(LayerCollisionMatrix& matrix, const std::string& file) const {
    matrix.Reset();
    for (size_t i = 0; i < ignoreCollisions.size(); ++i) {
        std::array<int, 2> layers{};
        for (size_t k = 0; k < 2; ++k) {
            const std::string& name = ignoreCollisions[i][k];
            if (name == "*") {
                // -1 marks the wildcard; it cannot clash with a real layer, because a negative
                // lookup result throws below.
                layers[k] = -1;
                continue;
            }
            layers[k] = Layers::NameToLayer(name);
            if (layers[k] < 0)
                throw LoadError(file,
                                "ignoreCollisions[" + std::to_string(i) + "][" + std::to_string(k) + "]",
                                "unknown layer '" + name + "'");
        }
        // A named layer lets one index through, the wildcard all of them. With ["UI", "*"], a is
        // held to UI's index while b runs over every layer, giving kLayers calls.
        for (int a = 0; a < LayerCollisionMatrix::kLayers; ++a) {
            if (layers[0] >= 0 && a != layers[0]) continue;
            for (int b = 0; b < LayerCollisionMatrix::kLayers; ++b) {
                if (layers[1] >= 0 && b != layers[1]) continue;
                matrix.SetIgnore(a, b, true);
            }
        }
    }
}

}  // namespace platform
