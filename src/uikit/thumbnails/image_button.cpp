/*
 * Draws a chip with its number and frame in a button of fixed size. The setters only store a value
 * and call update(), so the change shows when DrawFrame next runs.
 */
#include "uikit/thumbnails/image_button.h"

#include "uikit/colours.h"
#include "uikit/qt_text.h"

#include <QPainter>

namespace quintor {

ImageButton::ImageButton(QImage chip, std::filesystem::path fileName, int number)
    : chip(std::move(chip)), fileName(std::move(fileName)), number(number)
{
    // Named through this, because the parameter of the same name has already been moved from.
    setFixedSize(this->chip.size() + QSize(2 * frameWidth, 2 * frameWidth));
    const QString name = PathToQString(this->fileName.filename());
    setObjectName(name);
    setAccessibleName(name);
}

void ImageButton::SetNumber(int newNumber)
{
    number = newNumber;
    update();
}

void ImageButton::SetMarked(bool isMarked)
{
    marked = isMarked;
    update();
}

int ImageButton::CompareNumbers(const ImageButton& other) const
{
    // Subtracting two comparisons cannot overflow, as subtracting the numbers could.
    return static_cast<int>(number > other.number) - static_cast<int>(number < other.number);
}

void ImageButton::DrawFrame(QPainter& painter)
{
    const QPoint corner(frameWidth, frameWidth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(corner, chip);
    if (number >= 1) {
        const QString label = QString::number(number);
        const QRect box(corner, fontMetrics().size(Qt::TextSingleLine, label) + QSize(2 * frameWidth, 0));
        painter.fillRect(box, palette().base());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(box, Qt::AlignCenter, label);
    }
    // Selection takes precedence over the mark, and a number of 0 rules out the green frame; the
    // base class then draws its own.
    if (!IsSelected() && marked && number != 0)
        DrawOutline(painter, Colour(StandardColour::Green));
    else
        HighlightButton::DrawFrame(painter);
}

} // namespace quintor
