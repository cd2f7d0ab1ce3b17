/*
 * Lays out an audit report as four panels of labels. The constructor makes a Table for each panel
 * and gives it headings, then rows; the overloads of SetAuditRow put each kind of figure into the
 * columns that suit it. Headings must come before rows, because the cells take their object names
 * from them. The report is read only during construction, so the dialog does not need it
 * afterwards.
 */
#include "dialogs/audit/audit_dlg.h"

#include "compute/audit/audit_report.h"
#include "core/texts/audit_dialog_texts.h"
#include "uikit/qt_text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace quintor {
namespace {

// A negative value stands for a figure that is not available; zero is shown as a number.
QString Figure(int value)
{
    return value < 0 ? ToQString(texts::notAvailable) : QString::number(value);
}

QString Verdict(Rating rating)
{
    switch (rating) {
    case Rating::Bad: return "no";
    case Rating::Weak: return "maybe";
    case Rating::Good: return "yes";
    }
    // Reached for a rating that no case names. Without a default label, a compiler can warn when a
    // new enumerator lacks its case.
    return {};
}

/// Four columns of figures beside a column of labels, equally wide in every panel so that the panels line up.
/// A cell's object name is its row's label and its column's heading: "Points Per Photo/Min.".
class Table : public QGridLayout {
public:
    explicit Table(const QFontMetrics& metrics)
    {
        setColumnStretch(0, 1);
        // The widths are measured on fixed texts, not on the contents, since each grid sizes its
        // columns without knowing the other grids.
        for (int column = 1; column <= 4; ++column)
            setColumnMinimumWidth(column, metrics.horizontalAdvance(column < 4 ? "Unused__" : "Acceptable?__"));
    }

    void AddHeadings(const QStringList& columns)
    {
        // Rows added from now on are named after these headings, so a table can change its
        // headings halfway.
        headings = columns;
        const int row = rowCount();
        for (int column = 0; column < columns.size(); ++column)
            addWidget(new QLabel("<b>" + columns[column] + "</b>"), row, column + 1, Qt::AlignRight);
    }

    void AddRow(const QString& label, const QStringList& cells)
    {
        // Asked once, before anything is added: the first label raises rowCount, and the cells
        // would otherwise slip to the row below.
        const int row = rowCount();
        addWidget(new QLabel(label), row, 0);
        // Each cell looks up its heading, so a row must not have more cells than the last
        // headings. An empty text still gets a label.
        for (int column = 0; column < cells.size(); ++column)
            addWidget(Named(label + '/' + headings[column], new QLabel(cells[column])), row, column + 1,
                      Qt::AlignRight);
    }

    void SetAuditRow(const QString& label, const RatedCount& total)
    {
        // The two blanks push the count into the third column, where "Num." stands.
        AddRow(label, {{}, {}, Figure(total.count), Verdict(total.rating)});
    }

    void SetAuditRow(const QString& label, const RatedRange& range)
    {
        AddRow(label, {Figure(range.minimum), Figure(range.maximum), Figure(range.average), Verdict(range.rating)});
    }

    void SetAuditRow(const QString& label, const RatedShare& share)
    {
        // Needs headings with "Num." second and "%" third, which differ from those for ranges.
        AddRow(label, {{}, Figure(share.count), Figure(share.percent), Verdict(share.rating)});
    }

    void AddTally(const QString& label, const StatusCounts& tally, int total)
    {
        // The total is shown as given, not summed from the other three.
        AddRow(label, {QString::number(tally.good), QString::number(tally.weak), QString::number(tally.unused),
                       QString::number(total)});
    }

private:
    QStringList headings;
};

} // namespace

Auditdlg::Auditdlg(QWidget* parent, const AuditReport& report)
    : TarnDialog("auditDetails", ToQString(texts::auditTitle), parent)
{
    auto* layout = new QVBoxLayout(this);
    // The table goes into its panel while still empty; rows added through the returned pointer
    // appear there.
    const auto addPanel = [&](const QString& title, const QStringList& headings) {
        auto* table = new Table(fontMetrics());
        layout->addWidget(ShadedPanel(title, table));
        table->AddHeadings(headings);
        return table;
    };
    const QStringList rangeHeadings{"Min.", "Max.", "Avg.", "Acceptable?"};

    Table* overall = addPanel("Overall Quality", {{}, {}, "Num.", "Acceptable?"});
    overall->SetAuditRow("Total 3D Points", report.totalPoints);
    overall->SetAuditRow("Total Photographs", report.totalPhotos);

    Table* photos = addPanel("Photograph Quality", rangeHeadings);
    photos->SetAuditRow("Points Per Photo", report.pointsPerPhoto);
    photos->SetAuditRow("Photo Coverage (%area)", report.photoCoverage);
    photos->SetAuditRow("Fiducials Per Photo (%)", report.fiducialsPerPhoto);

    Table* points = addPanel("Point Quality", rangeHeadings);
    points->SetAuditRow("Rays Per 3D Point", report.raysPerPoint);
    points->SetAuditRow("Angle Intersection Average", report.angleAverage);
    points->SetAuditRow("Ray Tightness (%of size)", report.tightness);
    // The rows below hold shares, not ranges, so the same table gets a second line of headings.
    // Its columns stay aligned with the rows above.
    points->AddHeadings({{}, "Num.", "%", "Acceptable?"});
    points->SetAuditRow("Points on one Photo only", report.onePhotoPoints);
    points->SetAuditRow("Points on two Photos only", report.twoPhotoPoints);

    Table* summary = addPanel("Summary", {"Good", "Weak", "Unused", "Total"});
    summary->AddTally("3D Points", report.points, report.totalPoints.count);
    summary->AddTally("Photos", report.photos, report.totalPhotos.count);

    layout->addWidget(CloseHelpRow(texts::auditHelp));
}

} // namespace quintor
