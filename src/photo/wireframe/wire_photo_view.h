#pragma once

#include "photo/view/photo_view.h"

#include <memory>

namespace quintor {

class RenderStore;

/// A photo window with a wireframe over the picture: a scene as the photograph's camera station sees it now. Where the
/// station is right, the two coincide. It zooms and pans, and marks nothing.
///
/// Call LoadImage after construction. Without a store or a station there is only the picture.
class WirePhotoView : public PhotoView {
    Q_OBJECT

public:
    using PhotoView::PhotoView;

    /// At the same zoom if it has the same file; another file is loaded as by LoadImage.
    void SetPhotograph(const std::shared_ptr<Photograph>& photograph);
    /// The store is not owned, and may be null.
    void SetRenderStore(const RenderStore* store);
    void SetShowWireframe(bool show);
    /// For when the station, its camera or the scene has changed. Cheap: the picture is not drawn again.
    void UpdateWireframe();

protected:
    ImageView* CreateImageView(const ImageViewport& viewport) override;

private:
    class ImageWireframeView;

    const RenderStore* renderStore = nullptr;
    bool showWireframe = true;
};

} // namespace quintor
