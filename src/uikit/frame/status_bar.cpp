/*
 * Paints the status line by hand from the lines that `ShownLines` picks, which `GetShownText`
 * reads as well. New contents, a change in them, their destruction and a temporary message all
 * lead to `OnContentsChanged`. That only schedules a repaint, and the text is fetched when the
 * paint comes.
 */
#include "uikit/frame/status_bar.h"

#include "uikit/guard.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace quintor {
namespace {

constexpr int leastHeight = 24;
constexpr int columnGap = 16;

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("statusBar");
    setMinimumHeight(std::max(leastHeight, fontMetrics().height() + 6));
    connect(this, &QStatusBar::messageChanged, this, &StatusBar::OnContentsChanged);
}

void StatusBar::SetContents(StatusContents* newContents)
{
    // Without this, former contents would go on repainting the bar, and setting the same contents
    // twice would connect them twice.
    if (contents)
        contents->disconnect(this);
    contents = newContents;
    OnContentsChanged();
    if (!contents)
        return;
    connect(contents, &StatusContents::Changed, this, &StatusBar::OnContentsChanged);
    // The `QPointer` is null by the time of the repaint, so the bar then draws no lines.
    connect(contents, &QObject::destroyed, this, &StatusBar::OnContentsChanged);
    contents->SetTextWidth(width());
}

void StatusBar::OnContentsChanged()
{
    update();
}

QString StatusBar::GetShownText() const
{
    QStringList columns;
    // The map is sorted by x, so the columns come out from left to right.
    for (const auto& [x, text] : ShownLines())
        columns << text;
    return columns.join('\t');
}

StatusContents::Lines StatusBar::ShownLines() const
{
    if (!currentMessage().isEmpty())
        return {{StatusContents::firstColumn, currentMessage()}};
    return contents ? contents->GetLines() : StatusContents::Lines();
}

void StatusBar::paintEvent(QPaintEvent* /*event*/)
{
    GuardedPaint([this] { DrawContents(); });
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    if (contents)
        Guarded([this] { contents->SetTextWidth(width()); });
}

void StatusBar::DrawContents()
{
    QPainter painter(this);
    painter.fillRect(0, 0, width(), 1, palette().mid());

    // A long column pushes the next one aside rather than running into it.
    int firstFree = 0;
    for (const auto& [x, text] : ShownLines()) {
        const int left = std::max(x, firstFree);
        const QRect area(left, 1, std::max(0, width() - StatusContents::firstColumn - left), height() - 1);
        painter.drawText(area, Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        // Measured on the full text, not the shortened one. A text 200 wide at x 13 frees the bar
        // from 229 on, so a column meant for 213 moves to 229. After a shortened text the next
        // column has no width left.
        firstFree = left + fontMetrics().horizontalAdvance(text) + columnGap;
    }
}

} // namespace quintor
