/*
 * Keeps the buttons in a vector of bare pointers while the viewport, as their Qt parent, owns
 * them. A change to the vector, the size or the scroll position ends in Layout, which asks
 * ThumbLayout for the grid and moves the buttons. The scroll bar's value is the first visible row,
 * and no copy of it is kept. A click arrives in OnClick, changes the selection and is then
 * announced by thumbNailClicked.
 */
#include "uikit/thumbnails/thumb_group.h"

#include "core/check.h"
#include "uikit/guard.h"
#include "uikit/thumbnails/thumb_layout.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace quintor {

ThumbGroup::ThumbGroup(QSize preferredSize, QWidget* parent)
    : QFrame(parent), preferredSize(preferredSize), viewport(new QWidget(this)),
      scrollBar(new QScrollBar(Qt::Vertical, this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    scrollBar->setPageStep(1);
    Connect(scrollBar, &QScrollBar::valueChanged, this, [this] { Layout(); });
    Layout();
}

void ThumbGroup::SetThumbNails(Buttons buttons)
{
    // The Layout in here runs with no buttons, which shrinks the scroll range to nothing and so
    // brings the strip back to the top.
    RemoveAll();
    for (auto& button : buttons)
        Adopt(thumbNails.end(), std::move(button));
    Layout();
}

void ThumbGroup::AddThumbNail(std::unique_ptr<HighlightButton> button)
{
    InsertThumbNail(static_cast<int>(thumbNails.size()), std::move(button));
}

void ThumbGroup::InsertThumbNail(int index, std::unique_ptr<HighlightButton> button)
{
    QUINTOR_CHECK(index >= 0 && index <= std::ssize(thumbNails));
    Adopt(thumbNails.begin() + index, std::move(button));
    Layout();
}

std::unique_ptr<HighlightButton> ThumbGroup::RemoveThumbNail(HighlightButton& button)
{
    const std::size_t removed = std::erase(thumbNails, &button);
    QUINTOR_CHECK(removed == 1);
    // The caller owns the button from here on, so its clicks must no longer reach this strip.
    button.disconnect(this);
    button.setParent(nullptr);
    Layout();
    return std::unique_ptr<HighlightButton>(&button);
}

void ThumbGroup::RemoveAll()
{
    // One of them may be in the middle of its click.
    for (HighlightButton* button : std::exchange(thumbNails, {})) {
        button->hide();
        button->deleteLater();
    }
    Layout();
}

void ThumbGroup::SelectAt(int index)
{
    if (index < 0 || index >= std::ssize(thumbNails))
        return;
    thumbNails[index]->Select();
    Reveal(index);
}

void ThumbGroup::SelectAlone(HighlightButton& button)
{
    for (HighlightButton* other : thumbNails)
        other->Deselect();
    SelectAt(static_cast<int>(std::ranges::find(thumbNails, &button) - thumbNails.begin()));
    emit thumbNailClicked(&button);
}

void ThumbGroup::resizeEvent(QResizeEvent*)
{
    Guarded([this] { Layout(); });
}

void ThumbGroup::wheelEvent(QWheelEvent* event)
{
    // Directly, because an event that the scroll bar ignores would come back here.
    static_cast<QObject*>(scrollBar)->event(event);
}

void ThumbGroup::Adopt(std::vector<HighlightButton*>::const_iterator place, std::unique_ptr<HighlightButton> button)
{
    // While insert can still throw, the unique_ptr owns the button; it lets go only once the
    // vector holds the pointer.
    thumbNails.insert(place, button.get());
    HighlightButton* child = button.release();
    child->setParent(viewport);
    child->show();
    Connect(child, &HighlightButton::clicked, this, [this, child] { OnClick(*child); });
}

void ThumbGroup::OnClick(HighlightButton& button)
{
    if (multiSelect && QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)) {
        button.ToggleSelected();
        emit thumbNailClicked(&button);
    } else {
        SelectAlone(button);
    }
}

ThumbLayout ThumbGroup::ComputeLayout() const
{
    // Starting at 1 by 1 keeps ThumbLayout from dividing by 0 when there are no buttons. Width and
    // height grow separately: 100x60 and 80x90 give 100x90.
    QSize cell(1, 1);
    for (const HighlightButton* button : thumbNails)
        cell = cell.expandedTo(button->size());
    return {contentsRect().size(), cell, static_cast<int>(thumbNails.size())};
}

void ThumbGroup::Layout()
{
    const QRect area = contentsRect();
    const ThumbLayout grid = ComputeLayout();
    viewport->setGeometry(area);
    scrollBar->setGeometry(area.adjusted(area.width() - ThumbLayout::scrollBarWidth, 0, 0, 0));
    // A smaller range can pull the value down, and the signal then runs Layout again inside this
    // call. The positions below must be read after this line.
    scrollBar->setRange(0, grid.hiddenRows);
    scrollBar->setVisible(grid.hiddenRows > 0);
    for (int index = 0; HighlightButton * button : thumbNails) {
        const QSize spare = grid.cell - button->size();
        button->move(grid.GetPosition(index++, scrollBar->value()) + QPoint(spare.width() / 2, spare.height() / 2));
    }
}

void ThumbGroup::Reveal(int index)
{
    const ThumbLayout grid = ComputeLayout();
    const int row = index / grid.columns;
    // Scrolls as little as possible. With 3 visible rows, row 5 allows the values 3 to 5: 0
    // becomes 3, 4 stays, 7 becomes 5.
    scrollBar->setValue(std::clamp(scrollBar->value(), row - grid.rows + 1, row));
}

} // namespace quintor
