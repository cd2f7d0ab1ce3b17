/*
 * Checks that files are replaced as a whole or not at all, that links and permissions outlast a
 * replacement, and that failures carry the right cause. Each test that writes works in a temporary
 * folder of its own. An AtomicFile shows its contents under the target's name only after Commit;
 * WriteWholeFile is expected to keep the same promise.
 */
#include "core/errors.h"
#include "core/files.h"
#include "support/environment.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

namespace fs = std::filesystem;
using Cause = FileException::Cause;
using testing::ElementsAre;

auto FailsWith(Cause cause)
{
    return testing::Throws<FileException>(testing::Property(&FileException::GetCause, cause));
}

TEST(AtomicFile, AStopOrAFullDiskLeavesWhatWasThere)
{
    const TemporaryFolder folder;
    WriteWholeFile(folder / "a", "old");
    {
        AtomicFile abandoned(folder / "a");
        abandoned.WriteLine("new");
        // Finish alone does not replace the target: leaving the scope without Commit must drop the
        // new text.
        abandoned.Finish();
    }
    const auto overfill = [&] {
        // One byte less than is written below, so the write fails at its very end.
        const ScopedFullDisk full(100);
        WriteWholeFile(folder / "a", std::string(101, 'x'));
    };
    EXPECT_THAT(overfill, FailsWith(Cause::DiskFull));

    EXPECT_EQ(ReadWholeFile(folder / "a"), "old");
    // No temporary file may stay behind after either failure.
    EXPECT_THAT(folder.Names(), ElementsAre("a"));
}

TEST(AtomicFile, ReplacesThroughALinkAndKeepsPermissions)
{
    const TemporaryFolder folder;
    // 255 bytes is the usual limit for a name on Linux, so a temporary name made by lengthening
    // this one would be refused.
    const fs::path longest = folder / std::string(255, 'n');
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    WriteWholeFile(longest, "old");
    fs::permissions(longest, ownerOnly);
    fs::create_symlink(longest, folder / "link");

    WriteWholeFile(folder / "link", "new");
    EXPECT_EQ(ReadWholeFile(longest), "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(fs::status(longest).permissions(), ownerOnly);

    // A relative link to a file that is not there yet, through a second link.
    fs::create_directory(folder / "sub");
    // A relative link counts from the folder that holds it, not from the working directory: first
    // leads to second, and that to sub/first.
    fs::create_symlink("sub/first", folder / "second");
    fs::create_symlink("second", folder / "first");
    AtomicFile file(folder / "first");
    EXPECT_EQ(file.GetTarget(), folder / "sub" / "first");
    // Nothing was written, so this creates an empty file.
    file.Commit();
    EXPECT_TRUE(fs::is_symlink(folder / "first") && fs::is_symlink(folder / "second"));
    EXPECT_TRUE(fs::is_regular_file(folder / "sub" / "first"));

    // The link names itself, so following links must end in an error and leave the link in place.
    fs::create_symlink("loop", folder / "loop");
    EXPECT_THROW(WriteWholeFile(folder / "loop", ""), FileException);
    EXPECT_TRUE(fs::is_symlink(folder / "loop"));
}

TEST(Files, NameTheCauseOfAFailure)
{
    const TemporaryFolder folder;
    EXPECT_THAT([&] { WriteWholeFile(folder / "missing" / "a", ""); }, FailsWith(Cause::NotFound));
    EXPECT_THAT([&] { WriteWholeFile(folder.Path(), ""); }, FailsWith(Cause::BadPath));
    EXPECT_THAT([&] { WriteWholeFile(folder / std::string(256, 'n'), ""); }, FailsWith(Cause::BadPath));
    EXPECT_THAT([&] { ReadWholeFile(folder / "missing"); }, FailsWith(Cause::NotFound));
    // Reading it would never end, so it has to be refused for what it is.
    EXPECT_THAT([&] { ReadWholeFile("/dev/zero"); }, FailsWith(Cause::BadPath));
}

TEST(Files, ExtensionsMatchInEitherCaseAndAreAppended)
{
    EXPECT_EQ(WithExtension("Site.QNP", ".qnp"), "Site.QNP");
    // The ".2" is not taken for an extension to replace, and the new one is appended in lower
    // case.
    EXPECT_EQ(WithExtension("Site v1.2", ".QNP"), "Site v1.2.qnp");
}

} // namespace
} // namespace quintor
