/*
 * Routes each island to a direct or an iterative solver by an estimate of its constraint rows, and
 * counts how many went each way. The estimate is made anew on every solve, so an island can change
 * solver as contacts come and go.
 */
#include "platform/physics/detail/IslandSolver.h"

namespace platform::physics_detail {

// direct_ keeps a pointer to dantzig_, which is declared before it and thus outlives it.
IslandSolver::IslandSolver(int maxDirectRows) : maxDirectRows_(maxDirectRows), direct_(&dantzig_) {}

int IslandSolver::EstimateRows(btPersistentManifold** manifolds, int numManifolds,
                               btTypedConstraint** constraints, int numConstraints,
                               const btContactSolverInfo& info) {
    long rows = 0;
    for (int i = 0; i < numConstraints; ++i) {
        btTypedConstraint* c = constraints[i];
        if (!c->isEnabled()) continue;
        btTypedConstraint::btConstraintInfo1 info1;
        c->getInfo1(&info1);
        rows += info1.m_numConstraintRows;
    }
    // With two friction directions a manifold of 4 points adds 4 * (1 + 2) = 12 rows, with one
    // direction 8.
    const int frictionRows = (info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS) ? 2 : 1;
    for (int i = 0; i < numManifolds; ++i) rows += static_cast<long>(manifolds[i]->getNumContacts()) * (1 + frictionRows);
    // Clamped so that a huge sum cannot wrap to a negative count and pass as small.
    return rows > INT_MAX ? INT_MAX : static_cast<int>(rows);
}

btScalar IslandSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                  int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                  btDispatcher* dispatcher) {
    // An island exactly at the limit still goes to the direct solver.
    if (EstimateRows(manifolds, numManifolds, constraints, numConstraints, info) <= maxDirectRows_) {
        ++directIslands_;
        return direct_.solveGroup(bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
                                  debugDrawer, dispatcher);
    }
    ++iterativeIslands_;
    return iterative_.solveGroup(bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
                                 debugDrawer, dispatcher);
}

void IslandSolver::reset() {
    direct_.reset();
    iterative_.reset();
}

}  // namespace platform::physics_detail
