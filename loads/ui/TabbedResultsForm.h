// The frame shared by the tabbed loads results windows (frmCLTDResults, frmTFResults,
// frmBinResults): four compact tabs, the first holding the explanation (rtbExplanation), one the
// table of numbers (griData) and one the charts, a "Data shown:" list (cboDataShown) above the
// chart box (picBox) that holds the plot (picChart).  Each window adds its own panes, fills the
// tabs and draws.
#pragma once
#include "ui/ChildForm.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QTabWidget;
class QTextBrowser;

namespace ui {
class DrawingSurface;
class Grid;
} // namespace ui

class TabbedResultsForm : public ChildForm {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 6000;
    static constexpr int kHeightTwips = 5000;

    QTabWidget* SSTab1 = nullptr;
    QTextBrowser* rtbExplanation = nullptr;
    ui::Grid* griData = nullptr;
    QLabel* lblDataShown = nullptr;
    QComboBox* cboDataShown = nullptr;
    ui::DrawingSurface* picBox = nullptr;
    ui::DrawingSurface* picChart = nullptr;

protected:
    // The tabs and where the plot sits in its chart box (twips): at (left, top), narrower and
    // shorter than the box by the room its axis labels and legend need.
    struct Layout {
        std::array<const char*, 4> captions;
        int dataTab;    // the tab of griData
        int chartTab;   // the tab of the chart list and the chart
        int plotLeft, plotTop, plotWidthLess, plotHeightLess;
    };
    // Whether a resize applies a size of exactly zero: one window skips only sizes that fail
    // (negative), the other also those that come out zero.
    enum class ZeroSize { Apply, Skip };

    TabbedResultsForm(const char* formName, const Layout& layout, QWidget* parent);

    // The page of tab `index`.
    QWidget* Page(int index) const;
    // Places a window's own pane on its page where the explanation sits; resizes keep it so.
    void AddPane(QWidget* pane);
    // The resize rule of the shared controls: tabs = window width − 120 by height − 400; panes =
    // tab width − 180 by tab height − 510; chart box = tab width − `boxWidthLess` by tab height
    // − 920; plot = box less its label room; list width = tab width − 1500.
    void FitToWindow(int boxWidthLess, ZeroSize zero);

    void resizeEvent(QResizeEvent* event) override;

private:
    Layout layout_;
    std::vector<QWidget*> panes_;
};
