// Control factories and small formatting helpers shared by the building-loads screens, so the
// four screens look alike: compact dialog-font controls, bold underlined section headings,
// pale-yellow locked value boxes.
#pragma once
#include "ui/FormHelpers.h"

#include <QComboBox>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace loadsui {

// Pale yellow (0xC0FFFF) and pale green (0xC0FFC0) backgrounds of read-only values and grid cells.
inline constexpr int kPaleYellow = 0xC0FFFF;
inline constexpr int kPaleGreen = 0xC0FFC0;

// A grid layout for a tab page: caption columns and control columns with tight spacing.
QGridLayout* FormGrid(QWidget* page);
// A drop-down list that accepts no typing, at least `minChars` characters wide; its pop-up is as
// wide as its longest item (see WidenPopup).
QComboBox* List(const char* objectName, int minChars);
// Makes a list's pop-up wide enough for its longest item, however narrow the closed list is.
void WidenPopup(QComboBox* list);
// Fixes a filled list's width to its widest item plus the drop-down button.
void FitListToItems(QComboBox* list);
// A text box `chars` digits wide.
QLineEdit* Box(const char* objectName, int chars);
// A locked value box with the pale-yellow background.
QLineEdit* ReadOnlyBox(const char* objectName, int chars);
// A unit label beside a box.
QLabel* UnitLabel(const char* objectName, const QString& text = QString());
// A bold, underlined section heading.
QLabel* SectionHeading(const char* text);
// Makes a label bold; returns it.
QLabel* Bold(QLabel* label);

// core::Format as a QString.
using ui::Fmt;
// A stored real shown "as stored": the shortest text of its single-precision value (0.8, 1000).
QString PlainNumber(float value);

// A drop-down list whose closed box shows the chosen item shortened with "…" when the box is too
// narrow for it (the full text is in its tool tip and in the open list).  Marked with the
// property "elidesText".
class ElidedComboBox : public QComboBox {
public:
    explicit ElidedComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A tabbed pane whose tabs are just wide enough for their captions, so four tabs fit the narrow
// design width of the loads windows without scroll buttons.
class CompactTabWidget : public QTabWidget {
public:
    explicit CompactTabWidget(QWidget* parent = nullptr);
};

} // namespace loadsui
