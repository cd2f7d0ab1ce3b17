/*
 * Shows a manual with a list of its headings beside the text, and moves between them by keyword,
 * link or search. SetManual renders the Markdown, then CollectTopics walks the rendered document
 * and records each heading with its position and text. Row i of the list stands for topics[i], so
 * the filter hides rows and never removes them. Changing the search text refilters the list;
 * changing the current row scrolls the page.
 */
#include "uikit/help/help_viewer.h"

#include "uikit/guard.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace quintor {
namespace {

/// What a keyword, a heading and a link to it have in common.
QString Key(const QString& heading)
{
    // Everything but letters and digits goes, so the heading "Zoom & Pan" and the link "zoom-pan"
    // both become "zoompan".
    static const QRegularExpression separators(R"([^\p{L}\p{N}])");
    return heading.toLower().remove(separators);
}

// Changes the block's format but not its text, so the positions that CollectTopics has recorded
// stay valid.
void GiveRoomToHeading(const QTextBlock& block)
{
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(format.headingLevel() <= 2 ? 28 : 20);
    format.setBottomMargin(6);
    QTextCursor(block).setBlockFormat(format);
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : TarnDialog("helpViewer", "Help", parent), search(Named("search", new QLineEdit)),
      contents(Named("contents", new QListWidget)), page(Named("page", new QTextBrowser))
{
    search->setPlaceholderText("Search for a keyword");
    search->setClearButtonEnabled(true);
    contents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The browser must not follow links itself; it still emits anchorClicked, which leads to
    // ShowTopic below.
    page->setOpenLinks(false);
    page->document()->setDocumentMargin(14);

    auto* navigation = new QWidget;
    auto* column = new QVBoxLayout(navigation);
    column->setContentsMargins({});
    column->addWidget(search);
    column->addWidget(contents);

    auto* splitter = new QSplitter;
    splitter->addWidget(navigation);
    splitter->addWidget(page);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({280, 620});
    (new QVBoxLayout(this))->addWidget(splitter);
    SetResizable(true);
    resize(920, 620);

    Connect(search, &QLineEdit::textChanged, this, &HelpViewer::ListMatches);
    Connect(search, &QLineEdit::returnPressed, this, &HelpViewer::ShowFirstMatch);
    Connect(contents, &QListWidget::currentRowChanged, this, &HelpViewer::ScrollTo);
    // A click on the row that is already current emits no currentRowChanged, so this brings the
    // reader back after scrolling away.
    Connect(contents, &QListWidget::clicked, this, [this](const QModelIndex& index) { ScrollTo(index.row()); });
    Connect(page, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // A link without a fragment does nothing.
        if (link.hasFragment())
            ShowTopic(link.fragment());
    });
}

void HelpViewer::SetManual(const QString& markdown)
{
    contents->clear();
    page->setMarkdown(markdown);
    CollectTopics();
    for (const Topic& topic : topics) {
        // Levels 1 and 2 stand flush left and bold; level 3 is indented by four spaces, level 4 by
        // eight.
        auto* item = new QListWidgetItem(QString(topic.level > 2 ? 4 * (topic.level - 2) : 0, ' ') + topic.heading);
        QFont font = contents->font();
        font.setBold(topic.level <= 2);
        item->setFont(font);
        contents->addItem(item);
    }
}

void HelpViewer::ShowContents()
{
    // Clearing the search first unhides the rows, so that row 0 is visible when it becomes
    // current.
    search->clear();
    contents->setCurrentRow(0);
    contents->setFocus();
}

void HelpViewer::ShowTopic(const QString& keyword)
{
    // A chapter may bear the same name as one of its topics.
    int found = -1;
    // The deepest heading with an equal key wins, and the first among equals. With "Export" at
    // level 1 and again at level 3, found moves on to the second because 3 > 1.
    for (int i = 0; i < std::ssize(topics); ++i)
        if (Key(topics[i].heading) == Key(keyword) && (found < 0 || topics[i].level > topics[found].level))
            found = i;

    // The change of text runs ListMatches. A found topic gets the full list back; otherwise the
    // keyword becomes the search, and ShowFirstMatch below relies on the rows it has hidden.
    search->setText(found < 0 ? keyword : QString());
    if (found < 0) {
        ShowFirstMatch();
        return;
    }
    contents->setCurrentRow(found);
    // Needed when the topic's row was current already, since setCurrentRow then emits nothing.
    ScrollTo(found);
    page->setFocus();
}

void HelpViewer::StartSearch()
{
    search->clear();
    search->setFocus();
}

void HelpViewer::CollectTopics()
{
    topics.clear();
    // A heading opens a new topic before its own text is appended, so the topic's text includes
    // the heading. Text ahead of the first heading belongs to no topic and is not searched.
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
        if (const int level = block.blockFormat().headingLevel(); level > 0) {
            topics.push_back({block.text(), level, block.position(), {}});
            GiveRoomToHeading(block);
        }
        if (!topics.empty())
            topics.back().text += block.text() + '\n';
    }
}

void HelpViewer::ListMatches(const QString& words)
{
    // A topic must mention every word, in any order and any case. An empty search has no words to
    // fail, so it shows all rows.
    const QStringList wanted = words.split(' ', Qt::SkipEmptyParts);
    for (int i = 0; i < contents->count(); ++i) {
        const auto mentioned = [&](const QString& word) { return topics[i].text.contains(word, Qt::CaseInsensitive); };
        contents->setRowHidden(i, !std::ranges::all_of(wanted, mentioned));
    }
}

void HelpViewer::ShowFirstMatch()
{
    int best = -1;
    // Going upwards, a visible row replaces the best one unless that would give up a heading that
    // contains the search text. If rows 2, 5 and 7 are visible and only 5 has such a heading, 7
    // gives way to 5, and 2 is passed over. Without such a heading the topmost visible row wins;
    // with no visible row the current row becomes -1, which ScrollTo ignores.
    for (int i = contents->count() - 1; i >= 0; --i) {
        const auto named = [this](int row) { return Key(topics[row].heading).contains(Key(search->text())); };
        if (!contents->isRowHidden(i) && (best < 0 || named(i) || !named(best)))
            best = i;
    }
    contents->setCurrentRow(best);
}

void HelpViewer::ScrollTo(int topic)
{
    if (topic < 0)
        return;
    const QTextDocument& document = *page->document();
    const QTextBlock heading = document.findBlock(topics.at(topic).position);
    // Moving the cursor only brings the heading into view, perhaps at the bottom edge; the scroll
    // bar then puts it at the top, as far as its range allows.
    page->setTextCursor(QTextCursor(heading));
    // A long text is laid out lazily; asking for its size completes the layout, and with it the scroll range.
    document.documentLayout()->documentSize();
    const double top = document.documentLayout()->blockBoundingRect(heading).top();
    page->verticalScrollBar()->setValue(static_cast<int>(top - document.documentMargin()));
}

} // namespace quintor
