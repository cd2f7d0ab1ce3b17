#include "core/files.h"
#include "support/environment.h"
#include "support/scripted_sinks.h"
#include "support/widgets/input.h"
#include "uikit/help/help.h"

#include <QListWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <gmock/gmock.h>

namespace quintor {
namespace {

class HelpTest : public testing::Test {
protected:
    void WriteManual()
    {
        std::string filler;
        for (int paragraph = 0; paragraph < 200; ++paragraph)
            filler += "Some words.\n\n";
        WriteWholeFile(folder / "help.md", "# Manual\n\n" + filler + "### Audit Dialog\n\nAbout tightness.\n\n" +
                                               filler + "### Tightness\n\n" + filler);
    }

    QString TopLine() const { return Find<QTextBrowser>(window, "page").cursorForPosition({20, 20}).block().text(); }

    TemporaryFolder folder;
    ScopedSettings settings{"[General]\nhelpfile=" + (folder / "help.md").string()};
    ScriptedMessages messages;
    QWidget window;
};

TEST_F(HelpTest, AKeywordOpensAtItsHeadingAndSearchingPrefersHeadings)
{
    WriteManual();
    Help(&window).ShowKeyword({1, "Audit Dialog"});
    Settle();
    EXPECT_EQ(TopLine(), "Audit Dialog");

    Help(&window).Search();
    Type(window, "search", "tightness\n");
    const auto& contents = Find<QListWidget>(window, "contents");
    EXPECT_TRUE(contents.isRowHidden(0));
    EXPECT_FALSE(contents.isRowHidden(1));
    EXPECT_EQ(TopLine(), "Tightness");

    Help(&window).ShowContents();
    EXPECT_FALSE(contents.isRowHidden(0));
    EXPECT_EQ(contents.currentRow(), 0);
}

TEST_F(HelpTest, AMissingFileIsReportedUnlessTheKeywordIsEmpty)
{
    Help(&window).ShowKeyword({1, ""});
    Help(&window).ShowContents();
    EXPECT_THAT(messages.texts, testing::ElementsAre(testing::HasSubstr("help.md")));
    EXPECT_EQ(FindWindow("helpViewer"), nullptr);
}

} // namespace
} // namespace quintor
