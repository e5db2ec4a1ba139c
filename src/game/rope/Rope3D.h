#pragma once
// The rope every stage uses: a chain of hinged nodes along a sagging curve from the body up to the
// hook, stiffer or looser along its length as its curve says.
#include <glm/glm.hpp>

#include "game/rope/BaseRope.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"

class Rope3D : public BaseRope {
  public:
    PLATFORM_COMPONENT_NAME(Rope3D)
    bool isSwingInfinity = false;

    void Fields(platform::FieldVisitor& v) override;
    void CreateNode() override;
    using BaseRope::CreateNode;
    void Hang() override;
    // Builds the whole chain before its first pause.
    virtual platform::Routine SpawnNode();

  protected:
    // Builds the chain now; SpawnNode runs it and then pauses once.
    void BuildChain();
    // Swing power handed to the last node of an endless swing.
    virtual void OnAddedLastRopePoint(class LastRopePoint&) {}
};
