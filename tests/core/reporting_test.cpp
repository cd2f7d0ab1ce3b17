/*
 * Checks which message each kind of exception leads to, how failed checks end the program, and how
 * progress is turned into percentages. The scripted sinks are created first and record what would
 * otherwise be shown, so the tests compare texts, numbers and counts of steps.
 */
#include "core/check.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/suspended_updates.h"
#include "support/scripted_sinks.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <stdexcept>

namespace quintor {
namespace {

using testing::ElementsAre;

TEST(Messages, EachExceptionGetsItsStandardReaction)
{
    ScriptedMessages messages;
    // Generic, so that the exception is thrown with its own type; a parameter of a base class
    // would slice it.
    const auto report = [](const auto& exception, ProjectRisk risk = ProjectRisk::None) {
        try {
            throw exception;
        } catch (...) {
            ReportCurrentException(risk);
        }
    };
    report(UserTerminatedException());
    report(MathException(MathException::Code::Overflow));
    report(FileException::FromSystemError(EACCES, "/site/house.qnp"));
    report(std::logic_error("a slip"));
    // Four reports give three texts, because a stop by the user is passed over in silence.
    EXPECT_THAT(messages.texts, ElementsAre("A math exception occurred: Overflow.",
                                            "Unable to read or write a file.\n/site/house.qnp: Permission denied",
                                            "Uncaught -type unknown- exception in main program."));

    report(FileException(FileException::Cause::DiskFull));
    report(std::bad_alloc());
    report(std::bad_alloc(), ProjectRisk::MayBeCorrupted);
    report(VersionException(2.0, 1.0, "Camera"));
    // Message numbers of all seven reports that showed something. The same failed allocation gives
    // 443, or 442 when the project may be corrupted.
    EXPECT_THAT(messages.ids, ElementsAre(528, 711, 377, 405, 443, 442, 444));
}

TEST(Messages, AFailedResumeOfUpdatesIsReportedNotThrown)
{
    ScriptedMessages messages;
    int suspensions = 0;
    {
        // The second callback runs in the destructor, from which an escaping exception would end
        // the program.
        const SuspendedUpdates suspended([&] { ++suspensions; },
                                         [] { throw FileException::FromSystemError(EACCES, "/site/house.qnp"); });
        EXPECT_EQ(suspensions, 1);
    }
    EXPECT_THAT(messages.texts, ElementsAre("Unable to read or write a file.\n/site/house.qnp: Permission denied"));
}

TEST(Messages, OnlyTheLastResortNamesAFileErrorAsUncaught)
{
    ScriptedMessages messages;
    try {
        throw FileException(FileException::Cause::Damaged, "damaged file");
    } catch (...) {
        ReportUncaughtException();
    }
    EXPECT_THAT(messages.texts, ElementsAre("Uncaught CFile exception in main program."));
}

TEST(MessagesDeathTest, AFailedCheckOrAFatalErrorExitsNonZero)
{
    // The check runs in a child process, whose exit code and error output are compared. The file
    // is named without its folder.
    EXPECT_EXIT(QUINTOR_CHECK(1 > 2), testing::ExitedWithCode(1),
                R"(Assertion Failure: \( 1 > 2 \) in file:reporting_test.cpp at line:[0-9]+)");
    EXPECT_EXIT(FatalErrorBox("no data"), testing::ExitedWithCode(1), "Fatal Error: no data");
}

TEST(Progress, OrdersItsRangeClampsAndSkipsARepeatedStep)
{
    ScriptedProgress sink;
    Progress stage("Stage", 10, 1);
    std::vector<double> percents;
    // The reversed limits are put in order as 1 to 10, so step 1 is one of ten, or 10 percent.
    // Steps of -5 and 11 are held to 0 and 100 percent, and the second 1 changes nothing.
    for (const int step : {1, 1, -5, 10, 11}) {
        stage.Step(step);
        percents.push_back(stage.GetPercentDone());
    }
    EXPECT_THAT(percents, ElementsAre(10.0, 10.0, 0.0, 100.0, 100.0));
    EXPECT_EQ(sink.steps, 4);
}

} // namespace
} // namespace quintor
