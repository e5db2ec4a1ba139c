#pragma once
// The MLCP solver for islands small enough for it, the sequential-impulse solver beyond.
//
// The direct solver builds a dense matrix over every constraint row of an island and its cost
// grows with the cube of the rows: a rope of a few dozen nodes is cheap and stiff with it, a
// heap of a hundred pins takes seconds a step (and a few thousand overflow Bullet's set-up).
// Bullet hands the world's solver one island at a time, so the choice is made here, per island,
// from the rows the island will have.
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/MLCPSolvers/btDantzigSolver.h>
#include <BulletDynamics/MLCPSolvers/btMLCPSolver.h>

namespace platform::physics_detail {

class IslandSolver : public btConstraintSolver {
  public:
    explicit IslandSolver(int maxDirectRows);

    // Constraint rows the direct solver would set up for this island (joint rows, and per contact
    // point one normal row and its friction rows).
    static int EstimateRows(btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                            int numConstraints, const btContactSolverInfo& info);

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;
    void reset() override;
    btConstraintSolverType getSolverType() const override { return BT_MLCP_SOLVER; }

    // Islands each solver took since the world was made (for tests and benchmarks).
    long directIslands() const { return directIslands_; }
    long iterativeIslands() const { return iterativeIslands_; }

  private:
    int maxDirectRows_;
    btDantzigSolver dantzig_;
    btMLCPSolver direct_;
    btSequentialImpulseConstraintSolver iterative_;
    long directIslands_ = 0;
    long iterativeIslands_ = 0;
};

}  // namespace platform::physics_detail
