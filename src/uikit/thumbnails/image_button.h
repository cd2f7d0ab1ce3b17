#pragma once

#include "uikit/controls/highlight_button.h"

#include <QImage>

#include <filesystem>

namespace quintor {

/// The thumbnail of one photograph: its chip inside the selection frame, with its number in the corner.
class ImageButton : public HighlightButton {
    Q_OBJECT

public:
    /// A number below 1 is not shown.
    ImageButton(QImage chip, std::filesystem::path fileName, int number);

    const QImage& GetChip() const { return chip; }
    const std::filesystem::path& GetFileName() const { return fileName; }
    int GetNumber() const { return number; }
    void SetNumber(int newNumber);
    /// A marked thumbnail that has a number shows a green frame while it is not selected.
    void SetMarked(bool isMarked);

    /// 1, -1 or 0 as this button's number is larger than, smaller than or equal to the other's.
    int CompareNumbers(const ImageButton& other) const;

protected:
    void DrawFrame(QPainter& painter) override;

private:
    QImage chip;
    std::filesystem::path fileName;
    int number;
    bool marked = false;
};

} // namespace quintor
