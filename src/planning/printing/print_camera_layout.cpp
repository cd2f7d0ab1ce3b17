/*
 * Prints the stations of a camera layout two to a page through one QPainter, reporting progress
 * for each station. The document is written under a temporary name that PrintFile sets on the
 * printer, and it reaches the real file only after the painter has ended without failure. Leaving
 * earlier, by a stop or an exception, runs the destructor of PrintFile, which deletes the
 * temporary file and gives the printer its own file name back.
 */
#include "planning/printing/print_camera_layout.h"

#include "core/errors.h"
#include "core/files.h"
#include "core/progress.h"
#include "model/layout/camera_layout.h"
#include "model/project/project.h"
#include "planning/printing/layout_print.h"
#include "uikit/qt_text.h"

#include <QPainter>
#include <QPrinter>

namespace quintor {
namespace {

/// What the printer is called in the status of the print.
std::string PrinterTitle(const QPrinter& printer)
{
    if (!printer.docName().isEmpty())
        return ToStdString(printer.docName());
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return ToStdString(printer.outputFileName());
    return ToStdString(printer.printerName());
}

/// A print into a file goes to a file beside it first, so that a stopped or failed print leaves what was there.
class PrintFile {
public:
    explicit PrintFile(QPrinter& printer) : printer(printer), target(ToPath(printer.outputFileName()))
    {
        // An empty name means that the output goes to a device, and then all of this class does
        // nothing.
        if (target.empty())
            return;
        partial = target;
        // Appends to the whole name, so "plan.pdf" becomes "plan.pdf.printing" in the same folder.
        partial += ".printing";
        printer.setOutputFileName(PathToQString(partial));
    }

    ~PrintFile()
    {
        if (target.empty())
            return;
        // A destructor must not throw, so a failed removal is passed over.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        printer.setOutputFileName(PathToQString(target));
    }

    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    /// Once the printer has finished the document.
    void Commit()
    {
        if (target.empty())
            return;
        AtomicFile file(target);
        file.Write(ReadWholeFile(partial));
        file.Commit();
    }

private:
    QPrinter& printer;
    std::filesystem::path target;
    std::filesystem::path partial;
};

} // namespace

void PrintCameraLayout(QPrinter& printer, const Project& project)
{
    const std::shared_ptr<CameraLayout>& layout = project.GetCameraLayout();
    if (!layout || layout->GetStations().IsEmpty())
        return;

    // A copy, so that the print goes on whatever the stations' notices make others do meanwhile.
    const std::vector<std::shared_ptr<CameraStation>> stations(layout->GetStations().begin(),
                                                               layout->GetStations().end());
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize half(page.width(), page.height() / 2);

    // Read before PrintFile renames the output, or the title of a PDF would end in ".printing".
    const std::string title = PrinterTitle(printer);
    // Declared before the painter, so that the painter is destroyed first and has let go of the
    // printer when the name is put back.
    PrintFile file(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw FileException(FileException::Cause::Other, title);
    try {
        Progress status(fmt::sprintf("Now printing %s.", title), 1, static_cast<int>(stations.size()));
        for (std::size_t index = 0; index < stations.size(); ++index) {
            status.Step(static_cast<int>(index) + 1);
            // Even indices take the upper half and odd ones the lower; five stations start new
            // pages at indices 2 and 4, which makes three pages.
            const bool upper = index % 2 == 0;
            if (upper && index > 0 && !printer.newPage())
                throw FileException(FileException::Cause::Other, title);
            LayoutPrint print(QRect(QPoint(0, upper ? 0 : page.height() / 2), half), painter, project.GetUnits(),
                              layout, stations[index]);
            print.PrintLayout();
        }
    } catch (const UserTerminatedException&) {
        printer.abort();
        return;
    } catch (...) {
        printer.abort();
        throw;
    }
    // Ending the painter finishes the document, so the temporary file is complete only after this.
    if (!painter.end())
        throw FileException(FileException::Cause::Other, title);
    file.Commit();
}

} // namespace quintor
