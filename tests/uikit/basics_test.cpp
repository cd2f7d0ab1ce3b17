/*
 * Tests the basic parts of the user interface: guards that turn exceptions into messages, message
 * boxes, dialogs, colours, brushes, cursors and shortened paths. Where only the choice of message
 * matters, ScriptedMessages records its number. Where a real box or dialog must open, a
 * DialogScript is filled first, because exec() blocks until the script has answered. Settle
 * delivers what a guard or a layout has put off.
 */
#include "support/environment.h"
#include "support/scripted_sinks.h"
#include "support/widgets/dialog_script.h"
#include "support/widgets/input.h"
#include "uikit/colours.h"
#include "uikit/dialogs/message_boxes.h"
#include "uikit/dialogs/tarn_dialog.h"
#include "uikit/guard.h"
#include "uikit/icons.h"
#include "uikit/scoped.h"
#include "uikit/short_path_string.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Guard, ASlotThatThrowsShowsTheStandardMessageAndKeepsWorking)
{
    ScriptedMessages messages;
    QLineEdit line;
    Connect(&line, &QLineEdit::textChanged, &line, [](const QString& text) {
        if (text == "memory")
            throw std::bad_alloc();
        if (text == "quit")
            throw UserTerminatedException();
        throw MathException(MathException::Code::Overflow);
    });
    // Each text differs from the one before, so textChanged is sent three times. With the guarded
    // call below that makes four exceptions but only three messages; the first, 443, is that of
    // std::bad_alloc.
    for (const char* text : {"memory", "quit", "math"})
        line.setText(text);
    EXPECT_FALSE(Guarded([] { throw std::bad_alloc(); }, ProjectRisk::MayBeCorrupted));
    EXPECT_THAT(messages.ids, ElementsAre(443, 528, 442));
}

TEST(Guard, AFailingPaintIsReportedOnceAndOutsideThePaint)
{
    ScriptedMessages messages;
    for (int paint = 0; paint < 3; ++paint)
        GuardedPaint([] { throw std::bad_alloc(); });
    EXPECT_THAT(messages.ids, IsEmpty());
    Settle();
    // A fourth failure, after the first has been reported, still adds no message: the limit holds
    // beyond one round of the event loop.
    GuardedPaint([] { throw std::bad_alloc(); });
    Settle();
    EXPECT_THAT(messages.ids, ElementsAre(443));
}

TEST(MessageBoxes, ShowPlainTextUnderTheArrowAndMapEscape)
{
    MessageBoxes boxes("Title");
    // Puts a wait cursor over the application, which the box has to cover with an arrow while it
    // is open.
    const WaitCursor wait;
    DialogScript script;
    script.Expect("messageBox", [](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), "Title");
        EXPECT_EQ(dynamic_cast<QMessageBox&>(box).textFormat(), Qt::PlainText);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        Click(box, "ok");
    });
    // Qt would take this text for rich text and swallow the tag if the format were left to
    // detection.
    ShowMessage({.text = "<b>.qnp"});

    // The three questions use up these steps in order. Esc means No where the question cannot be
    // cancelled, and Cancel where it can.
    script.ExpectAndClick("messageBox", "yes").ExpectAndCancel().ExpectAndCancel();
    EXPECT_EQ(AskUser({.text = "?"}), Answer::Yes);
    EXPECT_EQ(AskUser({.text = "?"}), Answer::No);
    EXPECT_EQ(AskUser({.text = "?", .canCancel = true}), Answer::Cancel);
}

// Refuses OK in both possible ways before it gives in: the first attempt throws, the second
// returns false, the third returns true.
class PickyDialog : public TarnDialog {
public:
    PickyDialog() : TarnDialog("picky", "Picky", nullptr)
    {
        (new QVBoxLayout(this))->addWidget(OkCancelHelpRow(texts::progressHelp));
    }

    int attempts = 0;

protected:
    bool OnOk() override
    {
        if (++attempts == 1)
            throw std::bad_alloc();
        return attempts > 2;
    }
};

TEST(TarnDialog, StaysOpenUntilItsFieldsAreAccepted)
{
    ScriptedMessages messages;
    PickyDialog picky;
    DialogScript script;
    // The two clicks meet the exception and the refusal, and Enter is the third attempt, which
    // closes the dialog. Had it stayed open, the script would report a failure.
    script.Expect("picky", [](QDialog& dialog) {
        Click(dialog, "ok");
        Click(dialog, "ok");
        PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(picky.exec(), QDialog::Accepted);
    EXPECT_EQ(picky.attempts, 3);
    EXPECT_THAT(messages.ids, ElementsAre(443));
}

class ResizableDialog : public TarnDialog {
public:
    explicit ResizableDialog(bool resizable) : TarnDialog("sized", "Sized", nullptr)
    {
        SetResizable(resizable);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Named("text", new QLabel("Short")));
        layout->addWidget(OkCancelRow());
    }
};

TEST(TarnDialog, FitsItsContentsAndOnlyADocumentMayBeResized)
{
    for (const bool resizable : {false, true}) {
        SCOPED_TRACE(resizable);
        ResizableDialog dialog(resizable);
        Show(dialog);
        // A fixed size shows as equal minimum and maximum sizes.
        EXPECT_EQ(dialog.minimumSize() == dialog.maximumSize(), !resizable);
        if (resizable)
            continue;
        EXPECT_EQ(dialog.size(), dialog.sizeHint());
        const int width = dialog.width();
        Find<QLabel>(dialog, "text").setText("A text that is a good deal wider than the buttons under it");
        // The longer text only posts a layout request; the dialog grows when that is delivered.
        Settle();
        EXPECT_GT(dialog.width(), width);
        EXPECT_EQ(dialog.size(), dialog.maximumSize());
    }
}

TEST(Colours, CodesMapToTheStandardTable)
{
    for (const auto& [code, number] : {std::pair{1, 15}, {2, 8}, {5, 11}, {7, 13}, {8, 14}, {9, 0}, {15, 16}, {-1, 0}})
        EXPECT_EQ(ColourFromCode(code), Colour(static_cast<StandardColour>(number))) << code;
}

TEST(DotDotBrush, DensitySetsTheNumberOfDots)
{
    // Counts the dots in one tile of 8 x 8 pixels, row by row: i = 13 is column 5 of row 1.
    const auto dots = [](int density) {
        const QImage pattern = DotDotBrush(Qt::red, density).textureImage();
        int count = 0;
        for (int i = 0; i < 64; ++i)
            count += pattern.pixelColor(i % 8, i / 8).alpha() > 0;
        return count;
    };
    // Densities 0 and 1 fill all 64 pixels, and 100 gives the same single dot as 4. The value -1
    // stands for the density in the settings, as the changed setting below shows.
    for (const auto& [density, expected] : {std::pair{-1, 16}, {0, 64}, {1, 64}, {3, 4}, {4, 1}, {100, 1}})
        EXPECT_EQ(dots(density), expected) << density;
    const ScopedSettings settings("[General]\nSelPatternOpacity=-3\n");
    EXPECT_EQ(dots(-1), 64);
}

TEST(Cursors, EveryCrosshairIsCentredOnItsHotSpotAndLeavesItClear)
{
    // Relies on the enumerators from Plus to CStn having consecutive values.
    for (int number = static_cast<int>(Cursor::Plus); number <= static_cast<int>(Cursor::CStn); ++number)
        EXPECT_FALSE(LoadCursor(static_cast<Cursor>(number)).pixmap().isNull());

    for (const Cursor name : {Cursor::Point, Cursor::Line, Cursor::PointRef, Cursor::Fiducial, Cursor::Control}) {
        const QCursor cursor = LoadCursor(name);
        const QImage picture = cursor.pixmap().toImage();
        EXPECT_EQ(picture.pixelColor(cursor.hotSpot()).alpha(), 0);
        // The lines must be black six pixels from the hot spot in all four directions, which fails
        // if the picture and its hot spot are shifted against each other.
        for (const QPoint arm : {QPoint(6, 0), QPoint(-6, 0), QPoint(0, 6), QPoint(0, -6)})
            EXPECT_EQ(picture.pixelColor(cursor.hotSpot() + arm), QColor(Qt::black));
    }
}

TEST(ShortPathString, KeepsTheEndOfThePath)
{
    // With a limit of 30, the 28 characters of "/.../2024/photos/IMG0001.JPG" fit, while "20245"
    // would make 29 and is dropped. A file name that is too long by itself is cut to its first 29
    // characters. The accented name is kept whole although it takes more than 30 bytes in UTF-8,
    // so characters are counted.
    const std::pair<const char*, const char*> cases[] = {
        {"/data/projects/2024/img1.jpg", "/data/projects/2024/img1.jpg"},
        {"/data/projects/2024/photos/IMG0001.JPG", "/.../2024/photos/IMG0001.JPG"},
        {"/data/projects/20245/photos/IMG0001.JPG", "/.../photos/IMG0001.JPG"},
        {"/data/a very long last directory/IMG0001.JPG", "/.../IMG0001.JPG"},
        {"/data/ééééééééééééééééééééééé.jpg", "ééééééééééééééééééééééé.jpg"},
        {"/d/0123456789012345678901234567890123456789", "01234567890123456789012345678"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ShortPathString(path).GetShortened(30).toStdString(), expected);
}

} // namespace
} // namespace quintor
