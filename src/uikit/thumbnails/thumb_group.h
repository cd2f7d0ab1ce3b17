#pragma once

#include "uikit/controls/highlight_button.h"

#include <QFrame>

#include <memory>
#include <vector>

class QScrollBar;

namespace quintor {

struct ThumbLayout;

/// A strip of thumbnails in rows and columns, which scrolls when they do not fit. It owns its buttons, gives each a
/// cell as large as the largest of them needs, and selects the one that is clicked.
class ThumbGroup : public QFrame {
    Q_OBJECT

public:
    using Buttons = std::vector<std::unique_ptr<HighlightButton>>;

    /// `preferredSize` is what the strip asks of its layout.
    explicit ThumbGroup(QSize preferredSize, QWidget* parent = nullptr);

    /// Replaces all thumbnails and scrolls to the top. Each keeps the size that it has.
    void SetThumbNails(Buttons buttons);
    void AddThumbNail(std::unique_ptr<HighlightButton> button);
    /// Puts the button before the one at `index`, or last when the index is the count.
    void InsertThumbNail(int index, std::unique_ptr<HighlightButton> button);
    /// Hands one of this strip's buttons back to the caller.
    std::unique_ptr<HighlightButton> RemoveThumbNail(HighlightButton& button);
    void RemoveAll();

    /// `Button` is the class of all the strip's thumbnails.
    template <class Button = HighlightButton>
    std::vector<Button*> GetThumbNails() const
    {
        std::vector<Button*> buttons;
        buttons.reserve(thumbNails.size());
        for (HighlightButton* button : thumbNails)
            buttons.push_back(static_cast<Button*>(button));
        return buttons;
    }

    template <class Button = HighlightButton>
    std::vector<Button*> GetSelected() const
    {
        std::vector<Button*> buttons = GetThumbNails<Button>();
        std::erase_if(buttons, [](const Button* button) { return !button->IsSelected(); });
        return buttons;
    }

    template <class Button = HighlightButton>
    Button* FirstSelected() const
    {
        const std::vector<Button*> selected = GetSelected<Button>();
        return selected.empty() ? nullptr : selected.front();
    }

    /// Selects that thumbnail as well and scrolls to it; does nothing when there is none. Emits nothing.
    void SelectAt(int index);
    /// Does what a plain click on the button does.
    void SelectAlone(HighlightButton& button);
    /// Lets a click with Shift toggle one thumbnail and leave the others as they are.
    void SetMultiSelect(bool allowed) { multiSelect = allowed; }

    QSize sizeHint() const override { return preferredSize; }

signals:
    /// After a click has changed the selection. The button may have been deselected by it.
    void thumbNailClicked(quintor::HighlightButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Adopt(std::vector<HighlightButton*>::const_iterator place, std::unique_ptr<HighlightButton> button);
    void OnClick(HighlightButton& button);
    ThumbLayout ComputeLayout() const;
    void Layout();
    void Reveal(int index);

    QSize preferredSize;
    bool multiSelect = false;
    /// Cuts off the rows that are scrolled away, so that they do not cover the frame.
    QWidget* viewport;
    QScrollBar* scrollBar;
    std::vector<HighlightButton*> thumbNails;
};

} // namespace quintor
