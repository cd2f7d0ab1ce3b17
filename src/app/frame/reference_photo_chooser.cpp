/*
 * Keeps a vector of windows in step with the rows of a combo box, so that row i stands for
 * photoWindows[i]. Adding and removing change both sides, and the selection is read by indexing
 * the vector with the current row. The box is enabled only while it has rows.
 */
#include "app/frame/reference_photo_chooser.h"

#include "core/texts/frame_texts.h"
#include "uikit/frame/ondo_mdi_view.h"
#include "uikit/qt_text.h"

#include <algorithm>

namespace quintor {

ReferencePhotoChooser::ReferencePhotoChooser()
{
    setObjectName("referencePhoto");
    setToolTip("Reference photograph");
    setAccessibleName(toolTip());
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    // The arrow keys belong to the windows.
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
}

void ReferencePhotoChooser::AddPhotoWindow(OndoMdiView* window, int photoNumber)
{
    if (std::ranges::find(photoWindows, window) != photoWindows.end())
        return;
    photoWindows.push_back(window);
    addItem(ToQString(FormatText(texts::stationNumber, photoNumber)));
    setEnabled(true);
}

void ReferencePhotoChooser::RemovePhotoWindow(const OndoMdiView* window)
{
    const auto found = std::ranges::find(photoWindows, window);
    if (found == photoWindows.end())
        return;
    const int index = static_cast<int>(found - photoWindows.begin());
    const bool wasChosen = index == currentIndex();
    photoWindows.erase(found);
    removeItem(index);
    // With rows 0, 1 and 2 and row 1 chosen, removing row 1 selects row 0. When another row goes,
    // the choice stays on its window.
    if (wasChosen)
        setCurrentIndex(0);
    setEnabled(!photoWindows.empty());
}

OndoMdiView* ReferencePhotoChooser::GetSelectedPhotoWindow() const
{
    return currentIndex() < 0 ? nullptr : photoWindows[currentIndex()];
}

} // namespace quintor
