#pragma once

#include "photo/geometry/box_lasso.h"
#include "photo/geometry/image_viewport.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace quintor {

class Image;

/// Shows the visible part of one image. It is as large as its viewport says and takes no mouse input: the photo window
/// around it does.
///
/// The stretched picture is kept between paints, so that whatever follows the mouse costs one copy and its own drawing.
/// When the view has only moved over the image by whole pixels of the screen, the picture is scrolled and only the
/// strips that come into sight are made afresh.
class ImageView : public QWidget {
    Q_OBJECT

public:
    ImageView(const ImageViewport& viewport, QWidget* parent);

    const ImageViewport& GetViewport() const { return viewport; }
    void SetViewport(const ImageViewport& newViewport);

    /// The pixels, which stand for the viewport's whole image but may be a reduced copy of it. Null until set.
    const std::shared_ptr<const Image>& GetImage() const { return image; }
    void SetImage(std::shared_ptr<const Image> newImage);

    /// Shows the box, or removes it.
    void SetLasso(const std::optional<BoxLasso>& box);

    /// Has the whole picture and what is drawn into it made afresh at the next paint.
    void Invalidate();

signals:
    /// The view was painted at another screen scale than before, for which its pixels may be too coarse.
    void ScreenScaleChanged();

protected:
    /// For what lies on the picture and changes seldom. `picture` has the screen's resolution and scale; only `part` of
    /// it, in its own pixels, needs to be drawn, exactly as it would be in a drawing of the whole.
    virtual void DrawIntoPicture(QImage& /*picture*/, const QRect& /*part*/) {}
    /// For what changes from one paint to the next.
    virtual void DrawOverPicture(QPainter& /*painter*/) {}
    virtual void OnViewportChanged() {}

    void paintEvent(QPaintEvent* event) override;

private:
    void RenderPicture();
    void RenderPart(const QRect& part);
    /// How far the picture has moved on the screen since it was made, when that is by whole pixels of the screen and
    /// nothing else has changed.
    std::optional<QPoint> GetScrollSinceRendered() const;

    ImageViewport viewport;
    std::shared_ptr<const Image> image;
    std::optional<BoxLasso> lasso;
    QImage picture;
    bool pictureValid = false;
    /// What `picture` shows, while nothing but the viewport has changed since it was made.
    std::optional<ImageViewport> renderedViewport;
};

} // namespace quintor
