#pragma once

// Stand-ins for the user. Each is the installed sink for as long as it lives.

#include "core/messages.h"
#include "core/progress.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quintor {

/// Notes every message and question, and gives prepared answers.
class ScriptedMessages : public MessageSink {
public:
    ScriptedMessages() : previous(SetMessageSink(this)) {}
    ~ScriptedMessages() override { SetMessageSink(previous); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void Show(const Message& message) override;
    Answer Ask(const Question& question) override;

    /// The text ids met since the last call.
    std::vector<int> TakeIds();

    std::vector<int> ids;
    std::vector<std::string> texts;
    std::deque<Answer> answers; ///< Given in this order; after them, `otherwise`.
    Answer otherwise = Answer::No;

private:
    MessageSink* previous;
};

/// Notes the stages and values, and quits when told to.
class ScriptedProgress : public ProgressSink {
public:
    ScriptedProgress() : previous(SetProgressSink(this)) {}
    ~ScriptedProgress() override { SetProgressSink(previous); }
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    void AddTask(const Progress& task) override;
    bool UpdateTask(const Progress& task) override;
    void RemoveTask(const Progress& task) noexcept override;
    void ValueStarted(const ProgressValue&) override {}
    bool ShowValue(const ProgressValue& value) override;
    void ValueEnded(const ProgressValue&) noexcept override {}

    /// Asked at every step; once it answers true the user has quit.
    std::function<bool(const Progress&)> quitWhen;

    std::vector<std::string> titles; ///< Of every stage that was started.
    std::vector<double> values;
    int steps = 0;
    int activeTasks = 0;
    bool quit = false;

private:
    ProgressSink* previous;
};

} // namespace quintor
