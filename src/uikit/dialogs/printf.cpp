/*
 * Collects trace lines in a list that fills a small window placed near the top left; making the
 * newest row current is what scrolls the list to it.
 */
#include "uikit/dialogs/printf.h"

#include "uikit/qt_text.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace quintor {

Printf::Printf(QWidget* parent) : QDialog(parent), lines(new QListWidget(this))
{
    setWindowTitle("Printf");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(lines);
    setGeometry(20, 20, 300, 100);
    show();
}

void Printf::AppendLine(const std::string& line)
{
    lines->addItem(ToQString(line));
    lines->setCurrentRow(lines->count() - 1);
    show();
}

} // namespace quintor
