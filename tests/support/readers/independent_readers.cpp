/*
 * Runs a reader program once for a whole batch of files and splits its output into one listing per
 * file, at the lines that say "end".
 */
#include "support/readers/independent_readers.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

namespace quintor {
namespace {

std::vector<Listing> RunReader(const QString& program, const std::vector<std::filesystem::path>& files)
{
    QStringList arguments;
    for (const auto& file : files)
        arguments << QString::fromStdString(file.string());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces a value inherited from the system, for the child process alone.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0"); // Coin keeps its type system to the end.

    QProcess reader;
    reader.setProcessEnvironment(environment);
    reader.start(program, arguments);
    // Waits without a time limit. A failure is recorded with the reader's error output, and the
    // function still goes on to return listings.
    EXPECT_TRUE(reader.waitForFinished(-1) && reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0)
        << reader.readAllStandardError().toStdString();

    std::vector<Listing> listings(1);
    while (reader.canReadLine()) {
        std::string line = reader.readLine().trimmed().toStdString();
        if (line == "end")
            listings.emplace_back();
        else
            listings.back().push_back(std::move(line));
    }
    // Each "end" opens another listing, so two files leave three, the last one empty and cut here.
    // A reader that stopped early gets empty listings instead, so callers can index by file.
    listings.resize(files.size());
    return listings;
}

} // namespace

std::vector<Listing> ReadWithEzdxf(const std::vector<std::filesystem::path>& files)
{
    return RunReader(READ_DXF, files);
}

std::vector<Listing> ReadWithCoin(const std::vector<std::filesystem::path>& files)
{
    return RunReader(READ_VRML, files);
}

} // namespace quintor
