/*
 * Offers the shapes listed in the preferences in one strip of thumbnails and the possible front
 * faces of the selected shape in another. The face strip depends on the shape strip: it is rebuilt
 * by ShowFrontFaces whenever a shape is picked. Clicks only set the changed flag and the
 * selection; the resulting object is made in OnOk.
 */
#include "dialogs/project/choose_shape.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/preferences.h"
#include "core/texts/frame_texts.h"
#include "core/texts/project_setup_texts.h"
#include "model/layout/world_object.h"
#include "render/controls/thumb_nail_view.h"
#include "uikit/guard.h"
#include "uikit/scoped.h"
#include "uikit/thumbnails/thumb_group.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace quintor {
namespace {

constexpr QSize thumbSize(93, 53);
constexpr QSize stripSize(330, 130);

void AddThumb(ThumbGroup& strip, std::unique_ptr<ThumbNailView> thumb)
{
    thumb->setFixedSize(thumbSize);
    strip.AddThumbNail(std::move(thumb));
}

/// The position of the first of the strip's thumbnails that fits, or -1.
template <class Predicate>
int FindThumb(const ThumbGroup& strip, const Predicate& fits)
{
    const auto thumbs = strip.GetThumbNails<ThumbNailView>();
    const auto found = std::ranges::find_if(thumbs, fits);
    return found == thumbs.end() ? -1 : static_cast<int>(found - thumbs.begin());
}

} // namespace

ChooseShape::ChooseShape(std::shared_ptr<WorldObject> current, QWidget* parent)
    : TarnDialog("chooseShape", "Sample Shape", parent), worldObject(std::move(current)),
      shapeStrip(Named("shapes", new ThumbGroup(stripSize))), faceStrip(Named("faces", new ThumbGroup(stripSize)))
{
    auto* strips = new QVBoxLayout;
    strips->addWidget(new QLabel("Object Shape"));
    strips->addWidget(shapeStrip);
    strips->addWidget(new QLabel("Front Face of Object"));
    strips->addWidget(faceStrip);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel({}, strips));
    layout->addWidget(OkCancelHelpRow(texts::sampleShapeHelp));

    Connect(shapeStrip, &ThumbGroup::thumbNailClicked, this, [this] { OnShapePicked(); });
    Connect(faceStrip, &ThumbGroup::thumbNailClicked, this, [this] { changed = true; });
    const WaitCursor waitCursor;
    BuildShapeList();
    // SelectCurrent needs at least one shape, because ShowFrontFaces dereferences the selected
    // thumbnail.
    if (shapeStrip->GetThumbNails().empty())
        MessageBoxFromId(texts::badDataPath, Preferences::fileName);
    else
        SelectCurrent();
}

void ChooseShape::BuildShapeList()
{
    // The settings number the shapes from 1: a count of 3 reads Shape1, Shape2 and Shape3. An
    // entry whose file does not exist is left out without a message.
    const int count = gPreferences.ReadInt("NumShapes", 1);
    for (int number = 1; number <= count; ++number) {
        const std::string fileName = gPreferences.ReadString("Shape" + std::to_string(number), "");
        // A file that is no shape is reported, and the others are still offered.
        if (FileExists(DataDirectory() / fileName))
            Guarded([&] { AddThumb(*shapeStrip, std::make_unique<ThumbNailView>(fileName)); });
    }
}

void ChooseShape::SelectCurrent()
{
    const int shape = FindThumb(*shapeStrip, [this](const ThumbNailView* thumb) {
        return worldObject && thumb->GetTitle() == worldObject->GetShapeName();
    });
    // Without a current object, or when its shape is not in the strip, the position is -1 and the
    // first shape is selected instead.
    shapeStrip->SelectAt(std::max(shape, 0));
    // Must follow the selection above, from which it takes the file name.
    ShowFrontFaces();
    if (!worldObject) {
        faceStrip->SelectAt(0);
    } else if (faceStrip->GetThumbNails().size() > 1) {
        // The current face is the one whose angles equal the object's orientation exactly.
        faceStrip->SelectAt(FindThumb(*faceStrip, [this](const ThumbNailView* thumb) {
            return thumb->GetShapeAngles() == worldObject->GetOrientation();
        }));
    }
}

void ChooseShape::ShowFrontFaces()
{
    faceStrip->RemoveAll();
    const std::string fileName = shapeStrip->FirstSelected<ThumbNailView>()->GetTitle();
    // Loaded only to read its list of angles; each entry becomes one thumbnail of the same file,
    // turned that way.
    const WorldObject shape(fileName);
    for (const Point3DDouble& angles : shape.GetPlgPoints())
        AddThumb(*faceStrip, std::make_unique<ThumbNailView>(fileName, angles));
}

void ChooseShape::OnShapePicked()
{
    const WaitCursor waitCursor;
    changed = true;
    ShowFrontFaces();
    // The rebuilt strip holds new thumbnails, so a face has to be selected again for OnOk to find.
    faceStrip->SelectAt(0);
}

bool ChooseShape::OnOk()
{
    const auto* shape = shapeStrip->FirstSelected<ThumbNailView>();
    // When nothing was clicked, the current object stays the very same pointer, by which
    // NewProject::Apply recognises the object already in the layout. Clicking the shape that was
    // already selected counts as a pick and makes a new object.
    if (shape && (changed || !worldObject)) {
        const auto* face = faceStrip->FirstSelected<ThumbNailView>();
        worldObject = std::make_shared<EditWorldObject>(shape->GetTitle(), nullptr,
                                                        face ? face->GetShapeAngles() : Point3DDouble(), UnitCube());
    }
    return true;
}

} // namespace quintor
