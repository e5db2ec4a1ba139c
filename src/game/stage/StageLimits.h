#pragma once
// What one stage may hold. A stage over these would cost the physics more than a frame can give
// (a heap of hundreds of pins, a rope of hundreds of nodes) or leave the stage's space altogether,
// so its level table refuses it when it loads, with an error naming the stage file and the object.
//
// Counted from the stage's template, before anything is built: rigid bodies and hinge joints of
// the tree, plus what each rope will add (a body and a hinge per node, one unit of distance from
// hook to hanging body per node, and the hinge that holds the body).
#include <string>

#include <glm/glm.hpp>

namespace platform {
class Template;
}

struct StageLimits {
    // About five times what the shipped stages hold at most (40 bodies, 38 joints, 22 units out;
    // ropes of 8 nodes); a stage at the limits still plays at full frame rate
    // (assets/stages/test/limits_*.json, timed by pincut-bench).
    static constexpr int maxBodies = 200;
    static constexpr int maxJoints = 200;
    // Per rope. The exact solver takes a rope of this many nodes as one small matrix.
    static constexpr int maxRopeNodes = 20;
    // |x| and |y| of every object about the stage's origin.
    static constexpr float maxExtent = 50.0f;

    struct Measure {
        int bodies = 0;
        int joints = 0;
        int longestRope = 0;  // nodes
        float extent = 0.0f;
        std::string longestRopePath;  // where in the file, as load errors name it
        std::string farthestPath;
    };

    // Counts the stage; throws platform::LoadError for a rope whose hanging body cannot be found.
    static Measure Of(const platform::Template& stage);
    // Throws platform::LoadError naming the stage file, the object's path and the limit it passes.
    static void Check(const platform::Template& stage);
};
