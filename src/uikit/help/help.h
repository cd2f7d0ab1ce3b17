#pragma once

#include "uikit/help/help_topics.h"

#include <filesystem>

class QWidget;

namespace quintor {

class HelpViewer;

/// One request to the help viewer, on behalf of a window: `Help(this).ShowKeyword(texts::auditHelp)`.
/// The manual is the setting "helpfile", taken relative to the data directory. When it cannot be read, the user
/// is told so.
class Help {
public:
    explicit Help(QWidget* window);

    /// Opens the topic whose heading is the keyword. An empty keyword does nothing.
    void ShowKeyword(HelpKeyword keyword) const;
    void ShowContents() const;
    void Search() const;

private:
    HelpViewer* OpenViewer() const;

    QWidget* win;
    std::filesystem::path helpFile;
};

} // namespace quintor
