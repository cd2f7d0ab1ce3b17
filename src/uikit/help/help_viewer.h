#pragma once

#include "uikit/dialogs/tarn_dialog.h"

#include <QString>

#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace quintor {

/// Shows a manual written in Markdown: its headings and a search field on the left, its text on the right.
/// A link to "#some-heading" leads to that heading.
class HelpViewer : public TarnDialog {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent);

    void SetManual(const QString& markdown);

    void ShowContents();
    /// When no heading equals the keyword, the topics that mention it are listed.
    void ShowTopic(const QString& keyword);
    void StartSearch();

private:
    struct Topic {
        QString heading;
        int level;
        int position; ///< of the heading in the document
        QString text; ///< the heading and all up to the next
    };

    void CollectTopics();
    void ListMatches(const QString& words);
    void ShowFirstMatch();
    void ScrollTo(int topic);

    QLineEdit* search;
    QListWidget* contents;
    QTextBrowser* page;
    std::vector<Topic> topics;
};

} // namespace quintor
