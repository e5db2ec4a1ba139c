/*
 * Builds, loads and evaluates keyframe curves. Evaluate finds its segment by binary search, so the
 * keys must be in ascending time order: LoadAsset sorts them, while the factories keep the order
 * of their arguments and need t0 <= t1.
 */
#include "platform/core/Curve.h"

#include <algorithm>

#include "platform/core/DataAsset.h"
#include "platform/core/Fields.h"

namespace platform {

void Keyframe::Fields(FieldVisitor& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
}

void AnimationCurve::Fields(FieldVisitor& v) { v("keys", keys); }

std::shared_ptr<AnimationCurve> AnimationCurve::LoadAsset(const std::string& path) {
    auto c = LoadFieldsAsset<AnimationCurve>(path);
    std::sort(c->keys.begin(), c->keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return c;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get a flat slope.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The checks above put t strictly between the first and last
    // times, so both this key and the one before it exist.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite between the two keys, tangents scaled by the segment length.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Linear(0, 0, 2, 10) has slope 5; at t = 1, s is 0.5 and the terms are 0 + 1.25 + 5 - 1.25 =
    // 5. EaseInOut with the same arguments gives 1.5625 at t = 0.5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform
