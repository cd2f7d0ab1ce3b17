#pragma once

class QImage;
class QRect;
class QRectF;
class QSizeF;

namespace quintor {

/// Fills `target`, of Format_RGB32, with a part of `source`, which is of that format or of Format_Grayscale8. The part
/// is stretched to `size`, in the target's own pixels; a target that is a fraction of a pixel larger is filled too.
///
/// A magnified picture shows its pixels as blocks with their edges exactly in place, so that the user sees which one
/// is under the cursor. A reduced one is smoothed, well enough down to half its size.
///
/// Only the pixels of `area`, in the target's own pixels, are written, each as filling the whole target would.
void Stretch(const QImage& source, const QRectF& part, QImage& target, const QSizeF& size, const QRect& area);

} // namespace quintor
