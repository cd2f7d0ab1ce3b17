#pragma once

#include "render/viewer/model_viewer.h"

namespace quintor {

class ThreeDShape;

/// Shows one shape, with its named points as squares.
class ShapeViewer : public ModelViewer {
    Q_OBJECT

public:
    explicit ShapeViewer(const std::shared_ptr<const ThreeDShape>& shape, QWidget* parent = nullptr);

protected:
    void ShowFirstView() override;
};

} // namespace quintor
