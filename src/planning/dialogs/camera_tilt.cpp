/*
 * Asks for a camera tilt in degrees, typed or taken from one of three common values, and shows a
 * picture when the tilt is near one of these. Buttons and the constructor go through ShowValue,
 * which sets the field and the picture; typing changes the picture alone. OnOk reads the field
 * into `accepted`, which Run returns.
 */
#include "planning/dialogs/camera_tilt.h"

#include "core/texts/layout_dialog_texts.h"
#include "uikit/controls/bitmap_view.h"
#include "uikit/controls/number_field.h"
#include "uikit/guard.h"
#include "uikit/icons.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace quintor {
namespace {

// Tilts in degrees, positive counter-clockwise. They have to lie at least 20 apart, or the ranges
// of two pictures would overlap and both would show.
constexpr double upright = 0.0;
constexpr double clockwise = -90.0;
constexpr double counterClockwise = 90.0;
constexpr int pictureSize = 64;

struct Choice {
    const char* name;
    const char* label;
    const char* drawing;
    double tilt;
};

/// In the order of the pictures.
constexpr std::array<Choice, 3> choices{{
    {"upright", "Upright", "tilt_upright", upright},
    {"clockwise", "Clockwise", "tilt_clockwise", clockwise},
    {"counterClockwise", "Counter-clockwise", "tilt_counter", counterClockwise},
}};

/// A picture stands for every tilt within 10 degrees of its own, bounds excluded.
bool IsNear(double tilt, double common)
{
    return common - 10.0 < tilt && tilt < common + 10.0;
}

} // namespace

std::optional<double> CameraTilt::Run(double tilt, QWidget* parent)
{
    CameraTilt dialog(tilt, parent);
    if (dialog.exec() != Accepted)
        return std::nullopt;
    return dialog.accepted;
}

CameraTilt::CameraTilt(double tilt, QWidget* parent)
    : TarnDialog("cameraTilt", "Camera Tilt", parent), field(Named("tilt", new NumberField))
{
    auto* buttons = new QVBoxLayout;
    auto* pictureFrame = new QWidget;
    // The fixed size keeps the dialog's layout still when no picture is visible.
    pictureFrame->setFixedSize(pictureSize, pictureSize);
    auto* stack = new QGridLayout(pictureFrame);
    stack->setContentsMargins({});
    for (std::size_t index = 0; index < choices.size(); ++index) {
        const Choice& choice = choices[index];
        buttons->addWidget(Button(choice.name, choice.label, [this, choice] { ShowValue(choice.tilt); }));
        pictures[index] =
            Named(QString(choice.name) + "Picture",
                  new BitMapView(LoadIcon(choice.drawing).pixmap(QSize(pictureSize, pictureSize), devicePixelRatio())));
        // The pictures share one cell and lie on top of each other; ShowPicture decides which one
        // is seen.
        stack->addWidget(pictures[index], 0, 0);
    }
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addLayout(buttons);
    choiceRow->addSpacing(12);
    choiceRow->addWidget(pictureFrame, 0, Qt::AlignCenter);

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel("Camera Tilt (degrees)"));
    valueRow->addWidget(field, 1);
    // textEdited comes only from the user's typing, not from a value set by the program, so the
    // field is not rewritten under the cursor, and ShowValue has to update the picture itself.
    Connect(field, &NumberField::textEdited, this, [this] { ShowPicture(field->GetValue()); });

    auto* panel = new QVBoxLayout;
    panel->addLayout(choiceRow);
    panel->addLayout(valueRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ShadedPanel("Select Camera Tilt", panel));
    layout->addWidget(OkCancelHelpRow(texts::cameraTiltHelp));
    // Comes last, because it needs the field and all the pictures to exist.
    ShowValue(tilt);
}

void CameraTilt::ShowValue(double tilt)
{
    field->SetValue(tilt, 2);
    ShowPicture(tilt);
}

// Without a value, as when the text is no number, all pictures are hidden. A tilt of 85 lies
// between 80 and 100 and shows the counter-clockwise picture; 45 and exactly 80 show none.
void CameraTilt::ShowPicture(std::optional<double> tilt)
{
    for (std::size_t index = 0; index < choices.size(); ++index)
        pictures[index]->setVisible(tilt && IsNear(*tilt, choices[index].tilt));
}

bool CameraTilt::OnOk()
{
    // A field that cannot be read refuses the OK and leaves `accepted` as it was.
    const std::optional<double> tilt = ReadNumber(*field);
    if (!tilt)
        return false;
    accepted = *tilt;
    return true;
}

} // namespace quintor
