#pragma once

// Long computations run on the one thread and report their stages, which lets the user watch and stop them.

#include "core/text.h"

#include <string>

namespace quintor {

/// One stage of a computation, made on the stack. A stage started inside another nests in it.
class Progress {
public:
    /// The steps run from the smaller to the larger of the two numbers, both included.
    Progress(std::string title, int first, int last);
    Progress(Text title, int first, int last);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// Reports that this step is reached. Throws UserTerminatedException when the user has quit.
    void Step(int step);

    const std::string& GetTitle() const { return title; }
    int GetCount() const { return count; }
    double GetPercentDone() const { return percentDone; }

private:
    std::string title;
    int first;
    int count;
    long long current;
    double percentDone = 0.0;
};

/// A named number that is plotted while it lives, such as the total error of the adjustment.
class ProgressValue {
public:
    explicit ProgressValue(std::string name);
    ~ProgressValue();
    ProgressValue(const ProgressValue&) = delete;
    ProgressValue& operator=(const ProgressValue&) = delete;

    /// Answers whether the computation may go on.
    bool SetValue(double newValue);

    const std::string& GetName() const { return name; }
    double GetValue() const { return value; }

private:
    std::string name;
    double value = 0.0;
};

/// Who watches the stages: the progress monitor in the application, a script in the tests, or nobody.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    virtual void AddTask(const Progress& task) = 0;
    /// Called at every step, so it must be cheap. Answers whether the computation may go on.
    virtual bool UpdateTask(const Progress& task) = 0;
    virtual void RemoveTask(const Progress& task) noexcept = 0;

    virtual void ValueStarted(const ProgressValue& value) = 0;
    /// Answers whether the computation may go on.
    virtual bool ShowValue(const ProgressValue& value) = 0;
    virtual void ValueEnded(const ProgressValue& value) noexcept = 0;
};

/// Installs a sink, or none, for the calling thread and answers the previous one for the caller to put back.
ProgressSink* SetProgressSink(ProgressSink* sink);

} // namespace quintor
