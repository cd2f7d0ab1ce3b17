/*
 * Checks how settings are looked up and parsed, and how an object keeps in step with its file. The
 * user's file is consulted before the defaults, and the caller's fallback is used when neither has
 * the key.
 */
#include "core/files.h"
#include "core/preferences.h"
#include "support/environment.h"

#include <gmock/gmock.h>

namespace quintor {
namespace {

TEST(Preferences, ReadsTheUsersFileOverTheDefaultsInAnyLocale)
{
    const ScopedDecimalComma locale;
    const TemporaryFolder folder;
    WriteWholeFile(folder / "defaults", "[General]\nshipped=1\nboth=1\nempty=1\n");
    WriteWholeFile(folder / "user",
                   "[general]\r\nBOTH = 70000px\r\nempty=\r\n[Cameras]\r\nlist=a,b;c\r\nx=+2.5\r\ny=nan");
    Preferences preferences;
    preferences.SetDefaultsFile(folder / "defaults");
    preferences.SetFile(folder / "user");

    EXPECT_EQ(preferences.ReadInt("shipped", 9), 1);
    // Section and key match in either case, and the number ends at the first character that is no
    // digit.
    EXPECT_EQ(preferences.ReadInt("both", 9), 70000);
    // An empty entry still hides the shipped 1, and it reads as 0 instead of the fallback.
    EXPECT_EQ(preferences.ReadInt("empty", 9), 0);
    EXPECT_EQ(preferences.ReadInt("missing", 9), 9);
    EXPECT_EQ(preferences.ReadDouble("missing", 0.0003), 0.0003);
    EXPECT_EQ(preferences.ReadString("list", "", "Cameras"), "a,b;c");
    EXPECT_EQ(preferences.ReadDouble("x", 9.0, "Cameras"), 2.5);
    EXPECT_EQ(preferences.ReadDouble("y", 9.0, "Cameras"), 0.0);
}

TEST(Preferences, FollowsEditsOfTheFileAndWritesWithoutLosingKeys)
{
    const TemporaryFolder folder;
    const auto file = folder / "new" / "qnkv.ini";
    Preferences preferences;
    // Neither the file nor its folder exists yet, so the first write has to create both.
    preferences.SetFile(file);
    EXPECT_EQ(preferences.ReadInt("a", 9), 9);

    preferences.WriteInt("a", 1);
    EXPECT_EQ(preferences.ReadInt("a", 9), 1);
    WriteWholeFile(file, "[General]\na=2\n");
    EXPECT_EQ(preferences.ReadInt("a", 9), 2);

    preferences.WriteDouble("b", 0.5, "Process");
    // The write must start from the edited file; from remembered contents it would bring back a=1.
    EXPECT_EQ(preferences.ReadInt("a", 9), 2);
    EXPECT_EQ(preferences.ReadDouble("b", 9.0, "Process"), 0.5);
}

} // namespace
} // namespace quintor
