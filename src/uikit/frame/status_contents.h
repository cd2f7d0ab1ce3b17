#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace quintor {

/// What the status bar shows for one subject. A subclass watches its subject, calls `OnSubjectChanged` when that
/// changes, and rebuilds its text in `UpdateText`. Contents may be destroyed while shown; the bar then goes blank.
/// Hold contents that you do not own in a `QPointer`.
class StatusContents : public QObject {
    Q_OBJECT

public:
    /// Texts by their distance from the bar's left edge, in logical pixels.
    using Lines = std::map<int, QString>;
    static constexpr int firstColumn = 13;

    /// Builds the lines on first use.
    const Lines& GetLines();
    /// The width of the bar; 100 until one shows these contents.
    int GetTextWidth() const { return textWidth; }
    void OnSubjectChanged();

    /// For the bar: lays the text out for a new width.
    void SetTextWidth(int width);

signals:
    void Changed();

protected:
    /// Calls `ClearLines`, then `AddLine` for each text.
    virtual void UpdateText() = 0;

    void ClearLines() { lines.clear(); }
    void AddLine(int x, const QString& text) { lines[x] = text; }
    int SecondColumn() const { return firstColumn + textWidth / 2; }

private:
    Lines lines;
    bool linesBuilt = false;
    int textWidth = 100;
};

/// How a window shows (true) or withdraws (false) contents of its own.
using StatusCallback = std::function<void(StatusContents* contents, bool show)>;

/// One fixed text.
class TextStatusBar : public StatusContents {
    Q_OBJECT

public:
    explicit TextStatusBar(const QString& text = {});

    void SetText(const QString& text);

protected:
    void UpdateText() override {}
};

} // namespace quintor
