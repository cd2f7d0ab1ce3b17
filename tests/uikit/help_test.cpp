/*
 * Opens the help viewer on a manual and follows requests for keywords, contents and searches to
 * the topic that ends up on the page. Most tests write a small manual and point the settings to
 * it, while the last one reads the shipped manual and looks up every keyword and internal link.
 * The viewer lives on below its window between requests, so each request must also undo what the
 * one before left in it.
 */
#include "core/files.h"
#include "support/environment.h"
#include "support/scripted_sinks.h"
#include "support/widgets/input.h"
#include "uikit/help/help.h"
#include "uikit/help/help_viewer.h"
#include "uikit/qt_text.h"

#include <QLineEdit>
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
        // The filler is longer than a page, so a heading can stand at the top only if the viewer
        // has scrolled to it.
        std::string filler;
        for (int paragraph = 0; paragraph < 200; ++paragraph)
            filler += "Some words.\n\n";
        WriteWholeFile(folder / "help.md", "# Manual\n\n" + filler + "### Audit Dialog\n\nAbout tightness.\n\n" +
                                               filler + "### Tightness\n\n" + filler);
    }

    QString TopLine() const { return Find<QTextBrowser>(window, "page").cursorForPosition({20, 20}).block().text(); }

    TemporaryFolder folder;
    // Needs the path of the folder and must therefore be declared after it.
    ScopedSettings settings{"[General]\nhelpfile=" + (folder / "help.md").string()};
    ScriptedMessages messages;
    QWidget window;
};

TEST_F(HelpTest, AKeywordOpensAtItsHeadingAndSearchingPrefersHeadings)
{
    WriteManual();
    Help(&window).ShowKeyword(texts::auditHelp);
    Settle();
    EXPECT_EQ(TopLine(), "Audit Dialog");

    Help(&window).Search();
    Type(window, "search", "tightness\n");
    const auto& contents = Find<QListWidget>(window, "contents");
    // Row 0 is the manual's title, whose topic does not contain the word, so it is hidden. Row 1
    // mentions tightness in its text and stays, yet the page goes to the later heading of that
    // name.
    EXPECT_TRUE(contents.isRowHidden(0));
    EXPECT_FALSE(contents.isRowHidden(1));
    EXPECT_EQ(TopLine(), "Tightness");

    Help(&window).ShowContents();
    EXPECT_FALSE(contents.isRowHidden(0));
    EXPECT_EQ(contents.currentRow(), 0);
}

TEST_F(HelpTest, AMissingFileIsReportedAtEachRequest)
{
    // No manual has been written here, so the configured file does not exist.
    Help(&window).ShowKeyword(texts::auditHelp);
    Help(&window).ShowContents();
    EXPECT_THAT(messages.texts, testing::ElementsAre(testing::HasSubstr("help.md"), testing::HasSubstr("help.md")));
    EXPECT_EQ(FindWindow("helpViewer"), nullptr);
}

// Every window's keyword is in the table, or the program does not compile; so this finds each Help button whose
// topic the manual lacks. The manual's own links are held to the same rule.
TEST(ShippedManual, HasATopicForEveryHelpKeywordAndLink)
{
    ScriptedMessages messages;
    QWidget window;
    Help(&window).ShowContents();
    ASSERT_THAT(messages.texts, testing::IsEmpty());
    auto& viewer = Find<HelpViewer>(window);
    const auto& page = Find<QTextBrowser>(viewer, "page");

    QStringList wanted;
    for (const Text keyword : helpTopics)
        wanted << ToQString(keyword);
    for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (const QString link = fragment.fragment().charFormat().anchorHref(); link.startsWith('#'))
                wanted << link.mid(1);
    // At least one link must have been collected; otherwise the loop above could find nothing and
    // the test would still pass.
    ASSERT_GT(wanted.size(), std::ssize(helpTopics));

    // Gathers all misses before it judges, so that one failing run names every topic without a
    // heading.
    std::vector<std::string> missing;
    for (const QString& topic : wanted) {
        // A keyword without a heading of its own becomes a search for the topics that mention it.
        viewer.ShowTopic(topic);
        if (!Find<QLineEdit>(viewer, "search").text().isEmpty())
            missing.push_back(topic.toStdString());
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

} // namespace
} // namespace quintor
