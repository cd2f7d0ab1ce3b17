#pragma once

#include "core/errors.h"
#include "core/progress.h"
#include "numerics/random_variable.h"

#include <optional>

namespace quintor::detail {

/// Throws the MathException of RequireFinite for the first element that is not finite.
void RequireFiniteElements(const auto& matrix)
{
    if (matrix.isFinite())
        return;
    for (int i = 1; i <= matrix.rows(); ++i)
        for (int j = 1; j <= matrix.cols(); ++j)
            RequireFinite(ValueOf(matrix.element(i, j)));
}

/// The progress stage of an inversion, with two steps for each unknown. A small system goes without one.
class SolverStage {
public:
    explicit SolverStage(int order);
    void Step(int step);

private:
    std::optional<Progress> stage;
};

} // namespace quintor::detail
