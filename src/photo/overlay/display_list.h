#pragma once

#include "core/notification.h"
#include "photo/overlay/display_feature.h"
#include "photo/overlay/display_point.h"

#include <QObject>

#include <memory>
#include <vector>

class QImage;

namespace quintor {

class Photograph;
class Project;

/// The overlay of one photograph in one window: its marks and fiducial marks, the project's lines and surfaces whose
/// corners are all marked on it, and which of them are selected or highlighted. It follows the model by itself.
///
/// Surfaces are painted first, then lines, then points. Within a kind the order is that of the model, and the first
/// hit wins. Positions are window coordinates.
class DisplayList : public QObject {
    Q_OBJECT

public:
    explicit DisplayList(PhotoToWindow converter);

    /// Starts afresh, with nothing selected. Without a photograph the list is empty.
    void SetPhotograph(const std::shared_ptr<Photograph>& photograph, const std::shared_ptr<Project>& project);

    const OverlayOptions& GetOptions() const { return style.options; }
    void SetOptions(const OverlayOptions& options);
    /// For when the converter has come to give other answers.
    void UpdateAllPositions();

    /// `picture` and `part` as for OverlayCanvas.
    void PaintDisplayList(QImage& picture, const QRect& part = {});

    /// Null when the object is not on this photograph.
    const DisplayPoint* FindDisplayPoint(const PhotoPoint& mark) const { return Find(mark); }
    /// Hides a mark with its lines and surfaces, or shows them again.
    void SetPointVisible(const PhotoPoint& mark, bool visible);

    std::shared_ptr<PhotoPoint> HitPoint(QPointF pointer) const;
    /// Any line goes before any surface.
    std::shared_ptr<Feature> HitFeature(QPointF pointer);

    void ToggleSelected(const PhotoPoint& mark);
    void ToggleSelected(const Feature& feature);
    /// Toggles the points in the box and the features whose bounds lie in it. Answers whether there were any.
    bool ToggleInRegion(const QRect& region);
    /// All that is shown but the fiducial marks.
    void SelectAll();

    void SetPointState(const ObjectPoint& point, OverlayState state, bool on);
    void ClearStateAll(OverlayState state);
    /// Around the points in that state; empty when there are none.
    QRect GetBoundsOfState(OverlayState state) const;

    bool HasSelection();
    /// Whether a mark, or more than two points of any kind, are selected.
    bool HasSelectedMarks() const;
    /// These three are in the order of selection, with the lines before the surfaces.
    std::vector<std::shared_ptr<PhotoPoint>> GetSelectedModelObjects() const;
    std::vector<std::shared_ptr<MarkedPoint>> GetSelectedMarkedPoints() const;
    std::vector<std::shared_ptr<Feature>> GetSelectedFeatures();

signals:
    /// The overlay no longer looks as it was last painted.
    void Changed();
    /// Sent while the model is in the middle of its edit.
    void MarkRemoved(const quintor::PhotoPoint* mark);
    void FeatureRemoved();

private:
    void ModelChanged(Observable& sender, const RegisteredChange* notice);
    /// Before the overlay of `before`, so that one that Undo brings back is hit where it was; else at the end.
    void AddMarkedPoint(const std::shared_ptr<MarkedPoint>& mark, const PhotoPoint* before = nullptr);
    void AddPoint(std::unique_ptr<DisplayPoint> point, const PhotoPoint* before = nullptr);
    void RemovePoint(const PhotoPoint& mark);
    void PointMoved(const PhotoPoint& mark);
    void InvalidateFeatures();
    void UpdateFeatures();

    DisplayPoint* Find(const PhotoPoint& mark) const;
    bool Shows(DisplayFlag flag) const { return style.options.flags.testFlag(flag); }
    std::vector<DisplayFeature*> GetShownFeatures();

    OverlayStyle style;
    std::weak_ptr<Project> project;
    RegisteredObject observer;
    std::vector<std::unique_ptr<DisplayPoint>> points;
    /// One edit can change many features through states that make no sense, so these are made afresh from the model
    /// when they are next needed. Until then their corners may be gone, and only their state may be touched.
    std::vector<DisplayLine> lines;
    std::vector<DisplaySEL> surfaces;
    bool featuresValid = false;
};

} // namespace quintor
