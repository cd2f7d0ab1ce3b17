/*
 * Checks the parts of the main frame: the ribbon of mode buttons, the status bar and the windows
 * inside the MDI area. Each one reports to its owner through callbacks or signals, which the tests
 * collect in strings and vectors to compare their order and number. Two small subclasses supply
 * the contents and the views that the frame classes need.
 */
#include "support/widgets/input.h"
#include "uikit/controls/buttons.h"
#include "uikit/frame/button_ribbon.h"
#include "uikit/frame/ondo_mdi_view.h"
#include "uikit/frame/status_bar.h"

#include <QMdiArea>
#include <QPointer>
#include <gmock/gmock.h>

namespace quintor {
namespace {

using testing::ElementsAre;

TEST(ButtonRibbon, ModesExcludeEachOtherAndFallBackToTheDefault)
{
    std::string calls;
    const auto entry = [&](char name, bool momentary) {
        // The name is captured by value because the parameter is gone by the time the button calls
        // back.
        return RibbonEntry{"thumb_up", {}, QString(name), [&calls, name] { calls += name; }, momentary};
    };
    ButtonRibbon ribbon;
    ribbon.CreateButtons({entry('c', true), entry('d', false), entry('m', false)}, 1);
    ribbon.resize(300, 40);
    Show(ribbon);
    const auto& buttons = ribbon.GetButtons();
    const auto pressed = [&] { return std::pair(buttons[1]->IsPressed(), buttons[2]->IsPressed()); };

    // Pressing the default by code calls nothing. The clicks then add m, c, d and d: the momentary
    // c leaves m pressed, a second click on m falls back to the default d, and a click on the
    // pressed d calls it again without releasing it.
    ribbon.PressButton(1);
    Click(*buttons[2]);
    Click(*buttons[0]);
    EXPECT_EQ(pressed(), std::pair(false, true));
    Click(*buttons[2]);
    Click(*buttons[1]);
    EXPECT_EQ(pressed(), std::pair(true, false));

    QStringList hints;
    QObject::connect(&ribbon, &ButtonRibbon::StatusTextChanged, [&](const QString& text) { hints << text; });
    // A disabled button still gives its hint while the pointer is over it, but the click adds no
    // letter to the calls.
    ribbon.SetButtonEnabled(2, false);
    Hover(*buttons[2], true);
    Click(*buttons[2]);
    Hover(*buttons[2], false);
    EXPECT_EQ(calls, "mcdd");
    EXPECT_EQ(hints, QStringList({"m", ""}));
}

class CounterContents : public StatusContents {
public:
    int count = 0;

protected:
    void UpdateText() override
    {
        ClearLines();
        AddLine(firstColumn, QString::number(count));
        // Puts the width into the text, so that a resize of the bar can be seen in what it shows.
        AddLine(SecondColumn(), QString::number(GetTextWidth()));
    }
};

TEST(StatusBar, FollowsItsContentsAndOutlivesThem)
{
    StatusBar bar;
    bar.resize(400, 24);
    Show(bar);
    auto contents = std::make_unique<CounterContents>();
    bar.SetContents(contents.get());
    EXPECT_EQ(bar.GetShownText(), "0\t400");

    ++contents->count;
    contents->OnSubjectChanged();
    EXPECT_EQ(bar.GetShownText(), "1\t400");
    bar.resize(500, 24);
    // The tip covers the contents for a while; the text that returns must already use the new
    // width of 500.
    bar.showMessage("Tip");
    EXPECT_EQ(bar.GetShownText(), "Tip");
    bar.clearMessage();
    EXPECT_EQ(bar.GetShownText(), "1\t500");

    // The contents go before the bar here, so the bar must let go of them and show nothing.
    contents.reset();
    Settle();
    EXPECT_EQ(bar.GetShownText(), "");
}

class PlainView : public OndoMdiView {
public:
    PlainView() : OndoMdiView("thumb_up") { setWidget(new QWidget); }

    void NotifySelectionChanged() override {}
    QSize GetMinimumSize() const override { return {300, 200}; }
};

class MdiViews : public testing::Test {
protected:
    MdiViews()
    {
        area.resize(800, 600);
        Show(area);
        for (PlainView* view : {first.data(), second.data()}) {
            area.addSubWindow(view);
            view->SetActivationCallback([this](OndoMdiView* window, int) { activated.push_back(window); });
            Show(*view);
        }
        // Adding and showing the views has already activated them; the tests start from an empty
        // list with the second view current.
        activated.clear();
    }

    // Declared before the area, so it still exists while the area destroys its views, whose
    // callbacks write to it.
    std::vector<OndoMdiView*> activated;
    QMdiArea area;
    QPointer<PlainView> first = new PlainView;
    QPointer<PlainView> second = new PlainView;
};

TEST_F(MdiViews, OnlyTheCurrentWindowAnnouncesAResize)
{
    first->resize(500, 400);
    second->resize(500, 400);
    EXPECT_THAT(activated, ElementsAre(second.data()));
}

TEST_F(MdiViews, TheMinimumSizeHoldsExceptWhileMinimised)
{
    second->showMaximized();
    second->RestoreAndResize(10, 10);
    EXPECT_EQ(second->size(), QSize(300, 200));

    second->showMinimized();
    EXPECT_LT(second->height(), 100);
    EXPECT_THAT(activated, testing::Contains(nullptr));
    second->showNormal();
    second->resize(10, 10);
    EXPECT_EQ(second->size(), QSize(300, 200));
}

TEST_F(MdiViews, AClosedWindowIsGoneForItsOwnerBeforeItIsDeleted)
{
    int notices = 0;
    second->SetClosingCallback([&](OndoMdiView*) {
        ++notices;
        EXPECT_THAT(OpenViews(area), ElementsAre(first.data()));
        EXPECT_EQ(CurrentView(area), first);
    });
    second->close();
    // Closing defers the deletion, so the pointer is still good for this second call, which must
    // give no second notice. The object is gone once the events have been handled.
    second->close();
    Settle();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(second.isNull());
}

} // namespace
} // namespace quintor
