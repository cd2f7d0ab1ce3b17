/*
 * Checks the variance when a random variable is built, and converts between variance and standard
 * deviation.
 */
#include "numerics/random_variable.h"

#include "core/check.h"

#include <cmath>

namespace quintor {

RandomVariable::RandomVariable(double vValue, double vVar, bool vFixed) : value(vValue), variance(vVar), fixed(vFixed)
{
    QUINTOR_CHECK(vVar >= 0.0);
}

double RandomVariable::GetStdDev() const
{
    QUINTOR_CHECK(variance >= 0.0);
    return std::sqrt(variance);
}

void RandomVariable::SetStdDev(double deviation)
{
    variance = deviation * deviation;
    // Squaring loses the sign: -2 gives variance 4, fixed.
    fixed = fixed || deviation < 0.0;
}

} // namespace quintor
