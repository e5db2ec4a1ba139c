#pragma once
// Animation curve: keyframes with tangents, evaluated by cubic Hermite interpolation.
// Data asset form: { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 0 }, ... ] }
#include <memory>
#include <string>
#include <vector>

namespace platform {

class FieldVisitor;

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    void Fields(FieldVisitor& v);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float t) const;
    std::vector<Keyframe> keys;
    void Fields(FieldVisitor& v);
    static std::shared_ptr<AnimationCurve> LoadAsset(const std::string& path);
};

}  // namespace platform
