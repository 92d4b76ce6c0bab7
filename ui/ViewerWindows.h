// The five generic viewer windows: an explanation text, a table, and the tabbed text/chart,
// text/table/chart and text/picture windows.  Their content comes from the commands that open
// them and from the chart, table and picture routines the subsystems register here by kind.
//
// Each window lays its controls out in twips from its own size (see ui/Twips.h FormWidth /
// FormHeight) whenever it is resized; an assignment that would fail is skipped and the next one
// is tried; nothing happens while the window is minimised.  Chart routines run after the layout;
// an exception escaping one leaves the drawing as far as it got.
#pragma once
#include "ui/ChildForm.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QPushButton;
class QTabWidget;
class QTextBrowser;
class frmText;
class frmTextChart;
class frmTextTableChart;
class frmTextPicture;

namespace ui {

class DrawingSurface;
class Grid;

// Puts the explanation text `textId` (GetScreenText) into a rich-text pane.  A text missing from
// the reference database (or no open database) shows a plain message naming the identifier.
void ShowScreenText(QTextBrowser& pane, const std::string& textId);

// Sets up a text window the way the text-only menu commands do: caption and explanation text.
void SetUpTextWindow(frmText& form, const QString& caption, const std::string& textId);

// The action of a text-only menu command: the command's own text window (`existing`, or a new
// one the first time), set up with the caption and the explanation text.
ChildForm* OpenTextWindow(ChildForm* existing, const QString& caption, const std::string& textId);

// Actions of the commands that open a tabbed viewer of a kind: the command's own window
// (`existing`, or a new one the first time) after SetUpForm(kind).
ChildForm* OpenTextChartWindow(ChildForm* existing, int16_t kind);
ChildForm* OpenTextTableChartWindow(ChildForm* existing, int16_t kind);
ChildForm* OpenTextPictureWindow(ChildForm* existing, int16_t kind);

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

// Explanation tab and chart tab; the chart tab may carry two step buttons that change the system
// lifetime (kind 2) or the day of the year (kind 3).
class frmTextChart : public ChildForm {
    Q_OBJECT
public:
    // Draws the chart of a kind on the plot `picChart` inside the container `picBox`, for the
    // current system lifetime (years) and day of the year.  Registered by the subsystem that owns
    // the chart; a kind without a routine shows an empty chart tab.
    using ChartRoutine = std::function<void(ui::DrawingSurface& picChart, ui::DrawingSurface& picBox,
                                            float systemLife, int16_t day)>;
    static void RegisterChart(int16_t kind, ChartRoutine routine);

    explicit frmTextChart(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;
    std::array<QPushButton*, 2> cmdSysLife;  // 0 = up (decrease), 1 = down (increase)

    // 1 = equation of time, 2 = levelizing factors, 3 = length of day; others set nothing but redraw.
    void SetUpForm(int16_t kind);
    void Form_Resize() override;

    int16_t Kind() const { return kind_; }
    float SystemLife() const { return systemLife_; }
    int16_t LifeStep() const { return lifeStep_; }
    int16_t Day() const { return day_; }
    int16_t DayStep() const { return dayStep_; }

    // The step buttons' handlers (also reachable from tests).
    void cmdSysLife_Click(int index);
    void cmdSysLife_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void cmdSysLife_KeyUp();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceStepButtons();

    int16_t kind_ = 0;
    float systemLife_ = 20;
    int16_t lifeStep_ = 1;
    int16_t day_ = 1;
    int16_t dayStep_ = 1;
};

// Explanation, table and graph tabs (present worth and capital recovery factors).
class frmTextTableChart : public ChildForm {
    Q_OBJECT
public:
    // Chart selector 0 = present worth factor, 1 = capital recovery factor.
    using TableRoutine = std::function<void(ui::Grid& griData, int16_t selector)>;
    using ChartRoutine = std::function<void(ui::DrawingSurface& picChart, ui::DrawingSurface& picBox, int16_t selector)>;
    static void RegisterTable(TableRoutine routine);
    static void RegisterChart(ChartRoutine routine);

    explicit frmTextTableChart(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::Grid* griData;
    ui::DrawingSurface* picBox;
    ui::DrawingSurface* picChart;

    // 4 = present worth factor, 5 = capital recovery factor; others only redraw.
    void SetUpForm(int16_t kind);
    void Form_Resize() override;
    int16_t Selector() const { return selector_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int16_t selector_ = 0;
};

// Explanation and picture tabs (solar angle pictures).
class frmTextPicture : public ChildForm {
    Q_OBJECT
public:
    // Draws the picture of a kind (0 = collector angles, 1 = sun angles) on the surface.
    using PictureRoutine = std::function<void(ui::DrawingSurface& picSchematic, int16_t kind)>;
    static void RegisterPicture(PictureRoutine routine);

    explicit frmTextPicture(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTextBrowser* rtbExplanation;
    ui::DrawingSurface* picSchematic;

    void SetUpForm(int16_t kind);
    void Form_Resize() override;
    int16_t Kind() const { return kind_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int16_t kind_ = 0;
};
