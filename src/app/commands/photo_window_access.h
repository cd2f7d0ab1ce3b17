#pragma once

#include "app/commands/command_group.h"
#include "dialogs/photo_windows.h"

#include <map>

namespace quintor {

class PhotoViewManager;

/// Gives the measuring, scaling and auditing dialogs their view of the photo windows.
class PhotoWindowAccess : public CommandGroup, public PhotoWindows {
public:
    explicit PhotoWindowAccess(OndoView& view);

    ObjectPoints GetPhotoSelection() const override;
    void HighlightPoints(Highlight highlight, const ObjectPoints& points) override;
    void ScrollTo(Highlight highlight) override;

    void OnProjectClosing() override { highlighted.clear(); }

private:
    void RestoreHighlights();

    PhotoViewManager& photoManager;
    std::map<Highlight, std::vector<std::weak_ptr<ObjectPoint>>> highlighted;
};

} // namespace quintor
