#pragma once
// Per-rope shape data set by the stage designer.
#include "platform/core/Fields.h"

struct RopeInfo {
    // Sag depth at build time, in world units; 0 builds a straight chain.
    float addLength = 0.0f;
    void Fields(platform::FieldVisitor& v) { v("addLength", addLength); }
};
