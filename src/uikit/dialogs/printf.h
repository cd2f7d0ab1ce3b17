#pragma once

#include <QDialog>

#include <fmt/printf.h>

#include <string>

class QListWidget;

namespace quintor {

/// A modeless window of trace lines, for use while debugging.
class Printf : public QDialog {
    Q_OBJECT

public:
    /// Shows the window at once.
    explicit Printf(QWidget* parent = nullptr);

    /// Appends a line, scrolls to it and shows the window again if it was closed.
    template <class... Args>
    void Print(const char* format, const Args&... args)
    {
        AppendLine(fmt::sprintf(format, args...));
    }

private:
    void AppendLine(const std::string& line);

    QListWidget* lines;
};

} // namespace quintor
