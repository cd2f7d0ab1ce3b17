#include "planning/printing/print_camera_layout.h"

#include "core/errors.h"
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

    QPainter painter;
    if (!painter.begin(&printer))
        throw FileException(FileException::Cause::Other, PrinterTitle(printer));
    try {
        Progress status(fmt::sprintf("Now printing %s.", PrinterTitle(printer)), 1, static_cast<int>(stations.size()));
        for (std::size_t index = 0; index < stations.size(); ++index) {
            status.Step(static_cast<int>(index) + 1);
            const bool upper = index % 2 == 0;
            if (upper && index > 0 && !printer.newPage())
                throw FileException(FileException::Cause::Other, PrinterTitle(printer));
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
    painter.end();
}

} // namespace quintor
