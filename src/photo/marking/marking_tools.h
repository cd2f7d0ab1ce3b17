#pragma once

#include "photo/view/photo_mode.h"

#include <memory>

namespace quintor {

class MarkPhotoView;
class MouseTool;

/// The tool that marks, references, measures or selects in this mode; null for any other mode.
std::unique_ptr<MouseTool> MakeMarkingTool(PhotoMode mode, MarkPhotoView& view);

} // namespace quintor
