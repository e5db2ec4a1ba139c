#pragma once
// A named animation as data: curves over time for properties of the animated object or of
// objects below it (path of child names, "" for the object itself).
//   { "name": "Show", "loop": false, "next": "",
//     "curves": [ { "path": "Frame", "property": "scale.x", "curve": { "keys": [...] } } ] }
// Properties: position.x/y/z, scale.x/y/z, rotation.x/y/z (local, degrees), anchoredPosition.x/y,
// sizeDelta.x/y, alpha (a CanvasGroup's, else the graphic colour's), color.r/g/b/a (graphic),
// active (on at 0.5 or more). The length is the last key's time unless given.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Curve.h"

namespace platform {

class FieldVisitor;

struct AnimationClipCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;
    void Fields(FieldVisitor& v);
};

class AnimationClip {
  public:
    std::string name;  // the file name without extension when not given
    float length = 0;  // seconds; 0: the last key's time
    bool loop = false;
    std::string next;  // clip played when this one ends (not looping)
    std::vector<AnimationClipCurve> curves;

    void Fields(FieldVisitor& v);
    // Throws LoadError naming the file and the curve on an unknown property.
    static std::shared_ptr<AnimationClip> LoadAsset(const std::string& path);
    // Checks and completes a clip built in code or loaded (sorted keys, name, length).
    void Prepare(const std::string& file);

    float duration() const;
    static bool IsKnownProperty(const std::string& property);
};

}  // namespace platform
