#pragma once

#include "uikit/frame/status_contents.h"

#include <QPointer>
#include <QStatusBar>

namespace quintor {

/// The bar along the bottom of the main window. It draws exchangeable contents and follows their changes.
/// A temporary message of `QStatusBar`, such as a menu item's status tip, covers the contents while it lasts.
class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    /// Not owned; null clears the bar.
    void SetContents(StatusContents* newContents);
    StatusContents* GetContents() const { return contents; }
    void OnContentsChanged();

    /// What the user can read now, columns separated by tabs.
    QString GetShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    StatusContents::Lines ShownLines() const;
    void DrawContents();

    QPointer<StatusContents> contents;
};

} // namespace quintor
