#pragma once

#include <QString>
#include <QToolBar>

#include <functional>
#include <vector>

namespace quintor {

class ResourceButton;

struct RibbonEntry {
    QString iconName; ///< as for `LoadIcon`; also the button's object name
    QString toolTip;
    QString helpText; ///< for the status bar while the pointer rests on the button
    std::function<void()> handler;
    bool momentary = true; ///< a command; otherwise one of the modes
    bool gapBefore = false;
};

/// The tool bar. Momentary buttons are commands. The others are one group of modes: pressing one releases the rest,
/// and pressing the pressed one again falls back to the default button. Further controls go in with `addWidget`.
class ButtonRibbon : public QToolBar {
    Q_OBJECT

public:
    explicit ButtonRibbon(QWidget* parent = nullptr);

    /// Call once. Handlers run guarded.
    void CreateButtons(std::vector<RibbonEntry> table, int defaultButton);
    const std::vector<ResourceButton*>& GetButtons() const { return buttons; }

    /// Shows a mode button pressed and the others released, without calling a handler.
    void PressButton(int index);
    /// Null releases all.
    void ReleaseOthers(const ResourceButton* button);

    /// An index that names no button is ignored, and reads as disabled.
    void SetButtonEnabled(int index, bool enabled);
    bool IsButtonEnabled(int index) const;

signals:
    /// The help text of the button that the pointer has entered; empty when it has left.
    void StatusTextChanged(const QString& text);

private:
    ResourceButton* ButtonAt(int index) const;
    void OnButtonPressed(int index);
    void OnButtonHover(int index, bool entering);

    std::vector<RibbonEntry> entries;
    std::vector<ResourceButton*> buttons;
    int defaultIndex = 0;
};

} // namespace quintor
