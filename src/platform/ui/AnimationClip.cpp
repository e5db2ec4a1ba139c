/*
 * Loads animation clips and makes them ready to play. LoadAsset fills the fields from the file,
 * then Prepare supplies a missing name, refuses unknown properties and sorts the keys of each
 * curve. duration() depends on that sorting, because it looks at the last key of a curve and not
 * at the largest time.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/DataAsset.h"
#include "platform/core/Fields.h"

namespace platform {

void AnimationClipCurve::Fields(FieldVisitor& v) {
    v("path", path);
    v("property", property);
    v("curve", curve);
}

void AnimationClip::Fields(FieldVisitor& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("next", next);
    v("curves", curves);
}

bool AnimationClip::IsKnownProperty(const std::string& p) {
    static const char* kKnown[] = {"position.x",
                                   "position.y",
                                   "position.z",
                                   "scale.x",
                                   "scale.y",
                                   "scale.z",
                                   "rotation.x",
                                   "rotation.y",
                                   "rotation.z",
                                   "anchoredPosition.x",
                                   "anchoredPosition.y",
                                   "sizeDelta.x",
                                   "sizeDelta.y",
                                   "alpha",
                                   "color.r",
                                   "color.g",
                                   "color.b",
                                   "color.a",
                                   "active"};
    return std::find(std::begin(kKnown), std::end(kKnown), p) != std::end(kKnown);
}

void AnimationClip::Prepare(const std::string& file) {
    if (name.empty()) name = std::filesystem::path(file).stem().string();
    for (size_t i = 0; i < curves.size(); ++i) {
        auto& c = curves[i];
        // This also refuses an empty property, which the Animator relies on when it reads the last
        // character to find the axis.
        if (!IsKnownProperty(c.property))
            throw LoadError(file, "curves[" + std::to_string(i) + "].property",
                            "unknown property '" + c.property + "'");
        // The sort is not stable, so two keys with the same time may end up in either order.
        std::sort(c.curve.keys.begin(), c.curve.keys.end(),
                  [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
}

float AnimationClip::duration() const {
    // A given length wins even over later keys: with length 1 and a last key at 2, the clip ends
    // at 1. Without a length or keys the result is 0.
    if (length > 0) return length;
    float last = 0;
    for (auto& c : curves)
        if (!c.curve.keys.empty()) last = std::max(last, c.curve.keys.back().time);
    return last;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& path) {
    auto clip = LoadFieldsAsset<AnimationClip>(path);
    clip->Prepare(path);
    return clip;
}

}  // namespace platform
