/*
 * Reports the progress of an inversion: order 20 opens no stage and ignores steps, order 21
 * announces 42.
 */
#include "numerics/solver_support.h"

#include "core/texts/numerics_texts.h"

namespace quintor::detail {

SolverStage::SolverStage(int order)
{
    constexpr int largestUnreportedOrder = 20;
    if (order > largestUnreportedOrder)
        stage.emplace(texts::solveEquations, 1, 2 * order);
}

void SolverStage::Step(int step)
{
    if (stage)
        stage->Step(step);
}

} // namespace quintor::detail
