/*
 * Checks the printed camera layout on two levels: the geometry of grid divisions and page cells,
 * and whole documents printed to PDF. The fixture builds a project in memory, prints it through
 * PrintCameraLayout into a temporary folder and turns the PDF back into pictures with the external
 * tool pdftoppm, so that ink can be measured row by row. The message and progress sinks show what
 * a print reported, and the progress sink can also stop a print halfway.
 */
#include "planning/printing/layout_print.h"
#include "planning/printing/print_camera_layout.h"

#include "core/files.h"
#include "model/cameras/camera.h"
#include "model/layout/camera_layout.h"
#include "model/layout/world_object.h"
#include "model/project/project.h"
#include "support/scripted_sinks.h"
#include "support/temporary_folder.h"
#include "support/widgets/input.h"
#include "uikit/qt_text.h"

#include <QImage>
#include <QPrinter>
#include <gmock/gmock.h>

#include <cstdlib>

namespace quintor {
namespace {

TEST(LayoutPrintGeometry, DivisionsAreRoundAndBetweenFiveAndTwentyToACell)
{
    // Pairs of a span and its expected division. 100 gives 5, which is 20 divisions and just
    // within the limit; 101 would need 20.2 of them and so steps up to 10.
    const std::vector<std::pair<double, double>> cases{{100.0, 5.0},  {101.0, 10.0}, {10.0, 1.0},    {150.0, 10.0},
                                                       {300.0, 50.0}, {0.37, 0.05},  {2.5e6, 5.0e5}, {9.99, 0.5}};
    for (const auto& [spanned, division] : cases)
        EXPECT_DOUBLE_EQ(ComputeDivision(spanned), division) << spanned;
    // The uneven factor makes the spans fall at different places within the decades. Between 150
    // and 300 the expected division jumps fivefold, from 10 to 50, so a count near 20 can drop to
    // just above 4; hence the lower bound of 4.
    for (double spanned = 1e-4; spanned < 1e7; spanned *= 1.37) {
        const double count = spanned / ComputeDivision(spanned);
        EXPECT_GT(count, 4.0) << spanned;
        EXPECT_LE(count, 20.0 + 1e-9) << spanned;
    }
}

TEST(LayoutPrintGeometry, FourCellsLieUnderAHeaderBand)
{
    // The header band takes 80 of the 801 rows, with the texts halfway down at 2040. The remaining
    // 721 rows make two cells of 360 each, and the odd row is left over at the bottom.
    const LayoutPrintCells cells(QRect(100, 2000, 1000, 801));
    EXPECT_EQ(cells.stationText, QPoint(100, 2040));
    EXPECT_EQ(cells.divisionText, QPoint(600, 2040));
    EXPECT_EQ(cells.cell, QSize(500, 360));
    EXPECT_EQ(cells.top, QRect(100, 2080, 500, 360));
    EXPECT_EQ(cells.right, QRect(600, 2080, 500, 360));
    EXPECT_EQ(cells.front, QRect(100, 2440, 500, 360));
    EXPECT_EQ(cells.camera, QRect(600, 2440, 500, 360));
}

/// A 2 x 3 x 1 m box, a 50 mm lens on 36 x 24 mm, and stations that look at the origin.
class PrintedLayout : public testing::Test {
protected:
    PrintedLayout()
    {
        // This one camera object goes to the layout and, through AddStation, to the stations as
        // well.
        camera->SetFocalLength(RandomVariable(50.0), CameraUnit::Millimetres);
        camera->SetFormatSize({RandomVariable(36.0), RandomVariable(24.0)}, CameraUnit::Millimetres);
        camera->SetName("Planned");
        Extents box;
        box.AddPoint(Point3DDouble(-1.0, -1.5, -0.5));
        box.AddPoint(Point3DDouble(1.0, 1.5, 0.5));
        Layout().SetWorldObject(std::make_shared<EditWorldObject>("box.plg", nullptr, Point3DDouble(), box));
        Layout().SetCamera(camera);
    }

    CameraLayout& Layout() const { return *project->GetCameraLayout(); }

    void AddStation(const Point3DDouble& position)
    {
        Layout().AddStation(std::make_shared<CameraStation>(Point3DRandom(position), Point3DDouble(),
                                                            Point3DDouble(0.01, 0.01, 0.01), camera, nullptr));
    }

    /// Prints to a PDF file at a moderate resolution.
    void Print()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PathToQString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Replaces the finer resolution that the HighResolution mode brings; a full A4 sheet is
        // about 2480 x 3508 dots at 300 to the inch.
        printer.setResolution(300);
        PrintCameraLayout(printer, *project);
    }

    /// The printed pages as pictures of 30 pixels to the inch.
    std::vector<QImage> RenderPages() const
    {
        // The last argument is a prefix, to which pdftoppm appends the page number and extension.
        // At 30 pixels to the inch an A4 page is about 248 x 351 pixels, which keeps the scan in
        // InkedRows short.
        const std::string command = "pdftoppm -r 30 -png '" + pdf.string() + "' '" + (folder / "page").string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cannot render " + pdf.string());
        std::vector<QImage> pages;
        // The prefix leaves out layout.pdf, which lies in the same folder. The tests index the
        // result by page, so the names have to come in page order.
        for (const std::string& name : folder.Names())
            if (name.starts_with("page"))
                pages.emplace_back(PathToQString(folder / name));
        return pages;
    }

    std::shared_ptr<Camera> camera = std::make_shared<Camera>();
    std::shared_ptr<Project> project = std::make_shared<Project>();
    TemporaryFolder folder;
    // Has to be declared after the folder, since members are initialised in the order of
    // declaration and this path is built from it.
    std::filesystem::path pdf = folder / "layout.pdf";
    ScriptedMessages messages;
    ScriptedProgress progress;
};

/// The share of the rows between `from` and `to` (fractions of the height) that hold anything but white.
double InkedRows(const QImage& page, double from, double to)
{
    // A row counts once, however many dark pixels it holds, and pixels of lightness 200 or more
    // count as blank, which ignores faint smoothing. On a page 351 pixels high, 0.05 to 0.48
    // covers rows 17 to 167, so a share above 0.8 needs 121 of 151 rows. The range must span at
    // least one row, or the division has no meaning.
    int inked = 0;
    const int first = static_cast<int>(from * page.height());
    const int last = static_cast<int>(to * page.height());
    for (int y = first; y < last; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y).lightness() < 200) {
                ++inked;
                break;
            }
    return static_cast<double>(inked) / (last - first);
}

TEST_F(PrintedLayout, ThreeStationsFillPageOneAndTheUpperHalfOfPageTwo)
{
    AddStation({4.0, -6.0, 2.0});
    AddStation({-5.0, 5.0, 1.0});
    AddStation({0.0, 0.5, 12.0});
    Print();
    EXPECT_THAT(progress.titles, testing::ElementsAre("Now printing " + pdf.string() + "."));
    EXPECT_TRUE(messages.ids.empty());

    const std::vector<QImage> pages = RenderPages();
    ASSERT_EQ(pages.size(), 2u);
    // The bands keep clear of the page edges and of the gap between the halves, where blank rows
    // are expected.
    EXPECT_GT(InkedRows(pages[0], 0.05, 0.48), 0.8);
    EXPECT_GT(InkedRows(pages[0], 0.55, 0.98), 0.8);
    EXPECT_GT(InkedRows(pages[1], 0.05, 0.48), 0.8);
    EXPECT_EQ(InkedRows(pages[1], 0.52, 1.0), 0.0);
    if (const char* keep = std::getenv("QUINTOR_SCREENSHOTS"))
        std::filesystem::copy_file(pdf, std::filesystem::path(keep) / "camera_layout.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(PrintedLayout, NoStationsPrintNothingAndAStopAbandonsTheDocument)
{
    Print();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(progress.titles.empty());

    AddStation({4.0, -6.0, 2.0});
    AddStation({-5.0, 5.0, 1.0});
    // A recognisable earlier file at the output path shows whether a stopped print touches it.
    WriteWholeFile(pdf, "the last print");
    // Stops only once some progress is reported, so the print is abandoned in the middle and not
    // before it starts.
    progress.quitWhen = [](const Progress& stage) { return stage.GetPercentDone() > 0.0; };
    EXPECT_NO_THROW(Print());
    EXPECT_TRUE(progress.quit);
    // The earlier file must survive a stop unchanged, and no partial file may remain beside it.
    EXPECT_EQ(ReadWholeFile(pdf), "the last print");
    EXPECT_THAT(folder.Names(), testing::ElementsAre("layout.pdf"));
}

} // namespace
} // namespace quintor
