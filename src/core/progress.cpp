/*
 * Passes the stages and plotted values of a computation to the sink installed for the current
 * thread. Construction announces a stage or value, an update shows it and destruction withdraws
 * it. When the sink answers that the work must stop, Step throws, which unwinds the computation,
 * while SetValue hands the answer to its caller. Without a sink the state is still kept and the
 * work goes on.
 */
#include "core/progress.h"

#include "core/errors.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace quintor {

namespace {

// One pointer for each thread: a stage made on a worker thread does not reach the sink installed
// on another. It is read anew at each report, so a sink should stay installed for the whole life
// of the stages it was told of.
thread_local ProgressSink* progressSink = nullptr;

// Counts both ends, so 3 to 7 gives 5. The long long arguments keep the difference of two extreme
// ints from overflowing, and the result is capped to fit an int.
int StepsBetween(long long first, long long last)
{
    return static_cast<int>(std::min<long long>(std::abs(last - first) + 1, INT_MAX));
}

} // namespace

ProgressSink* SetProgressSink(ProgressSink* sink)
{
    return std::exchange(progressSink, sink);
}

// `current` starts one below the first step, so that reporting the first step is not taken for a
// repeat. It is a long long because that value may lie below the smallest int.
Progress::Progress(std::string title, int first, int last)
    : title(std::move(title)), first(std::min(first, last)), count(StepsBetween(first, last)),
      current(this->first - 1LL)
{
    if (progressSink)
        progressSink->AddTask(*this);
}

Progress::Progress(Text title, int first, int last) : Progress(FormatText(title), first, last) {}

Progress::~Progress()
{
    if (progressSink)
        progressSink->RemoveTask(*this);
}

void Progress::Step(int step)
{
    if (step == current)
        return;
    current = step;
    // The step just reached counts as done: with steps 1 to 4, Step(2) gives 50 percent. The clamp
    // covers steps outside the announced range.
    percentDone = std::clamp(100.0 * static_cast<double>(current - first + 1) / count, 0.0, 100.0);
    if (progressSink && !progressSink->UpdateTask(*this))
        throw UserTerminatedException();
}

ProgressValue::ProgressValue(std::string name) : name(std::move(name))
{
    if (progressSink)
        progressSink->ValueStarted(*this);
}

ProgressValue::~ProgressValue()
{
    if (progressSink)
        progressSink->ValueEnded(*this);
}

bool ProgressValue::SetValue(double newValue)
{
    value = newValue;
    return !progressSink || progressSink->ShowValue(*this);
}

} // namespace quintor
