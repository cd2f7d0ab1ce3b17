/*
 * Caches the lines of a status text, built on first reading and again when the subject or the
 * width changes.
 */
#include "uikit/frame/status_contents.h"

namespace quintor {

const StatusContents::Lines& StatusContents::GetLines()
{
    if (!linesBuilt) {
        UpdateText();
        linesBuilt = true;
    }
    return lines;
}

void StatusContents::OnSubjectChanged()
{
    UpdateText();
    linesBuilt = true;
    emit Changed();
}

void StatusContents::SetTextWidth(int width)
{
    textWidth = width;
    OnSubjectChanged();
}

TextStatusBar::TextStatusBar(const QString& text)
{
    SetText(text);
}

void TextStatusBar::SetText(const QString& text)
{
    // `UpdateText` is empty in this class, so later rebuilds leave this line standing.
    AddLine(firstColumn, text);
    emit Changed();
}

} // namespace quintor
