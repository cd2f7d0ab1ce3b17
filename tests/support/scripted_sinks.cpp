/*
 * Records what the program tells its user and answers in the user's place from values set
 * beforehand.
 */
#include "support/scripted_sinks.h"

#include <utility>

namespace quintor {

void ScriptedMessages::Show(const Message& message)
{
    ids.push_back(message.textId);
    texts.emplace_back(message.text);
}

Answer ScriptedMessages::Ask(const Question& question)
{
    // Questions enter the same lists as messages, in the order they came.
    Show({.textId = question.textId, .text = question.text});
    if (answers.empty())
        return otherwise;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<int> ScriptedMessages::TakeIds()
{
    // Both lists are emptied, so their entries keep matching.
    texts.clear();
    return std::exchange(ids, {});
}

void ScriptedProgress::AddTask(const Progress& task)
{
    titles.push_back(task.GetTitle());
    ++activeTasks;
}

bool ScriptedProgress::UpdateTask(const Progress& task)
{
    ++steps;
    // Quitting is final: once set, quitWhen is not asked again. An empty quitWhen is skipped,
    // since calling it would throw.
    quit = quit || (quitWhen && quitWhen(task));
    return !quit;
}

void ScriptedProgress::RemoveTask(const Progress&) noexcept
{
    --activeTasks;
}

bool ScriptedProgress::ShowValue(const ProgressValue& value)
{
    values.push_back(value.GetValue());
    return !quit;
}

} // namespace quintor
