#pragma once
// One achievement (data asset): its goal and description; the progress made towards it is kept
// encrypted under "Achievement_" + key, so it survives launches.
//   { "key": "Clear10", "description": "Clear 10 levels", "goal": 10 }
#include <memory>
#include <string>

#include "platform/core/Fields.h"

namespace Mabble {

class Achievement {
  public:
    std::string key;
    std::string description;
    int goal = 1;

    std::string ProgressKey() const { return "Achievement_" + key; }
    int Progress() const;
    // Adds to the progress (stored at once), never beyond the goal.
    void AddProgress(int amount) const;
    bool IsUnlocked() const { return Progress() >= goal; }
    // Progress over goal, 0..1.
    float Ratio() const;
    // "progress/goal".
    std::string RatioText() const;

    void Fields(platform::FieldVisitor& v) {
        v("key", key);
        v("description", description);
        v("goal", goal, platform::FieldRange::AtLeast(1));
    }
    static std::shared_ptr<Achievement> LoadAsset(const std::string& path);
};

}  // namespace Mabble
