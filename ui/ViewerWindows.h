// The five generic viewer windows: an explanation text, a table, and the tabbed text/chart,
// text/table/chart and text/picture windows.  What a tabbed window shows — caption, explanation
// text, tab caption, table and drawing routines — is a viewer description that the subject owning
// the drawing defines beside its code (a constant of static lifetime) and its menu command opens.
//
// Each window lays its controls out in twips from its own size (see ui/Twips.h FormWidth /
// FormHeight) whenever it is resized; an assignment that would fail is skipped and the next one
// is tried; nothing happens while the window is minimised.  Drawing routines run after the
// layout; an exception escaping one leaves the drawing as far as it got.
#pragma once
#include "ui/ChildForm.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QPushButton;
class QTabWidget;
class QTextBrowser;
class frmText;

namespace ui {

class DrawingSurface;
class Grid;

// A point in a plot's own units.
struct PlotPoint {
    float x = 0;
    float y = 0;
};

// The value a chart window's two step buttons change.  A click moves it one step, down with the
// first button (▲) and up with the second (▼), by the large step while Shift is held; beyond its
// ends it stops there, or with `wraps` continues from the other end.
struct SteppedValue {
    float initial = 0;
    float lowest = 0;
    float highest = 0;
    float largeStep = 1;   // the small step is 1
    bool wraps = false;
    // Where the buttons meet, in the plot's units once the chart has been drawn: the left button
    // ends there, the right one starts there.
    std::function<PlotPoint(const DrawingSurface& plot)> buttonsAt;
    // What the buttons step, as their names say it ("System life").
    QString what = QStringLiteral("Value");
};

// A text-and-chart window: caption, explanation text, caption of the chart tab, the chart routine
// (plot `picChart` inside its container `picBox`, drawn for the stepped value, 0 without one) and
// the stepped value if the chart has step buttons.
struct ChartViewer {
    QString caption;
    std::string textId;
    QString chartTab;
    std::function<void(DrawingSurface& picChart, DrawingSurface& picBox, float value)> draw;
    std::optional<SteppedValue> stepped;
};

// A text, table and graph window.
struct TableChartViewer {
    QString caption;
    std::string textId;
    std::function<void(Grid& griData)> fillTable;
    std::function<void(DrawingSurface& picChart, DrawingSurface& picBox)> draw;
};

// A text and picture window.
struct PictureViewer {
    QString caption;
    std::string textId;
    std::function<void(DrawingSurface& picSchematic)> draw;
};

// Puts the explanation text `textId` (GetScreenText) into a rich-text pane.  A text missing from
// the reference database (or no open database) shows a plain message naming the identifier.
void ShowScreenText(QTextBrowser& pane, const std::string& textId);

// Sets up a text window the way the text-only menu commands do: caption and explanation text.
void SetUpTextWindow(frmText& form, const QString& caption, const std::string& textId);

// The action of a text-only menu command: the command's own text window (`existing`, or a new
// one the first time), set up with the caption and the explanation text.
ChildForm* OpenTextWindow(ChildForm* existing, const QString& caption, const std::string& textId);

// Actions of the commands that open a tabbed viewer: the command's own window (`existing`, or a
// new one the first time) after SetUpForm(viewer).  The viewer must outlive the window.
ChildForm* OpenTextChartWindow(ChildForm* existing, const ChartViewer& viewer);
ChildForm* OpenTextTableChartWindow(ChildForm* existing, const TableChartViewer& viewer);
ChildForm* OpenTextPictureWindow(ChildForm* existing, const PictureViewer& viewer);

} // namespace ui

// One rich-text pane.
class frmText : public ChildForm {
    Q_OBJECT
public:
    explicit frmText(QWidget* parent = nullptr);
    QTextBrowser* rtbText;
    void Form_Resize() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// One grid, filled by the opener (the table routines of the subsystems).
class frmTable : public ChildForm {
    Q_OBJECT
public:
    explicit frmTable(QWidget* parent = nullptr);
    ui::Grid* griData;
    void Form_Resize() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// Explanation tab and chart tab; the chart tab carries two step buttons when the viewer has a
// stepped value.
class frmTextChart : public ChildForm {
    Q_OBJECT
public:
    explicit frmTextChart(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;
    std::array<QPushButton*, 2> cmdSysLife;  // 0 = up (decrease), 1 = down (increase)

    // Shows `viewer` (caption, text, tab, buttons) and draws its chart.  The stepped value starts
    // at its initial value when the window first shows this viewer and keeps its value when the
    // command opens the same viewer again.
    void SetUpForm(const ui::ChartViewer& viewer);
    void Form_Resize() override;

    const ui::ChartViewer* Viewer() const { return viewer_; }
    float Value() const { return value_; }
    float Step() const { return step_; }

    // The step buttons' handlers (also reachable from tests).
    void cmdSysLife_Click(int index);
    void cmdSysLife_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void cmdSysLife_KeyUp();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceStepButtons();

    const ui::ChartViewer* viewer_ = nullptr;
    float value_ = 0;
    float step_ = 1;
};

// Explanation, table and graph tabs.
class frmTextTableChart : public ChildForm {
    Q_OBJECT
public:
    explicit frmTextTableChart(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::Grid* griData;
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;

    // Shows `viewer`: caption, text, the table filled, the graph drawn.
    void SetUpForm(const ui::TableChartViewer& viewer);
    void Form_Resize() override;
    const ui::TableChartViewer* Viewer() const { return viewer_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    const ui::TableChartViewer* viewer_ = nullptr;
};

// Explanation and picture tabs.
class frmTextPicture : public ChildForm {
    Q_OBJECT
public:
    explicit frmTextPicture(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::DrawingSurface* picSchematic;

    void SetUpForm(const ui::PictureViewer& viewer);
    void Form_Resize() override;
    const ui::PictureViewer* Viewer() const { return viewer_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    const ui::PictureViewer* viewer_ = nullptr;
};
