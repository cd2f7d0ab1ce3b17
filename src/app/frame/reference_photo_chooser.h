#pragma once

#include <QComboBox>

#include <vector>

namespace quintor {

class OndoMdiView;

/// The drop-down list on the tool ribbon that names every open photo window. The chosen one becomes the reference
/// window of Reference Points; while there is any, one is chosen.
class ReferencePhotoChooser : public QComboBox {
public:
    ReferencePhotoChooser();

    /// A window that is listed already is ignored.
    void AddPhotoWindow(OndoMdiView* window, int photoNumber);
    /// The main view does this for every window that closes.
    void RemovePhotoWindow(const OndoMdiView* window);
    /// Null when the list is empty.
    OndoMdiView* GetSelectedPhotoWindow() const;

private:
    std::vector<OndoMdiView*> photoWindows;
};

} // namespace quintor
