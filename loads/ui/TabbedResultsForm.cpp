/*
 * Builds the tabbed results frame in design twips and resizes it from the window. The constructor
 * creates one page per caption, puts the explanation and data grid on their pages through AddPane,
 * and places the list, caption and chart box on the chart page. picChart lives inside picBox, so
 * its size is always derived from the box's. Every resize event hands on to Form_Resize;
 * FitToWindow resizes tabs, then each registered pane, then box, plot and list, in that order.
 */
#include "loads/ui/TabbedResultsForm.h"

#include "loads/ui/LoadsScreenStyle.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// Layout inside the window, twips.
constexpr int kPaneLeft = 60;
constexpr int kPaneTop = 30;
// The list starts right of the "Data shown:" caption, which sits at kPaneLeft.
constexpr int kListLeft = 1200;
constexpr int kChartTop = 450;

} // namespace

TabbedResultsForm::TabbedResultsForm(const char* formName, const Layout& layout, QWidget* parent)
    : ChildForm(formName, parent), layout_(layout) {
    DesignWidthTwips = kWidthTwips;
    DesignHeightTwips = kHeightTwips;
    setFont(ui::DefaultFont());

    SSTab1 = new loadsui::CompactTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // All pages exist before any control is placed, since Page() looks them up by index.
    for (const char* caption : layout.captions) SSTab1->addTab(new QWidget, QString::fromLatin1(caption));

    rtbExplanation = ui::MakeTextPane(Page(0), "rtbExplanation");
    griData = new ui::Grid(Page(layout.dataTab));
    griData->setObjectName(QStringLiteral("griData"));
    QWidget* charts = Page(layout.chartTab);
    lblDataShown = new QLabel(QStringLiteral("Data shown:"), charts);
    lblDataShown->setObjectName(QStringLiteral("lblDataShown"));
    cboDataShown = new loadsui::ElidedComboBox(charts);
    cboDataShown->setObjectName(QStringLiteral("cboDataShown"));
    cboDataShown->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboDataShown->setMinimumContentsLength(8);
    cboDataShown->setIconSize(QSize(0, 0));
    picBox = new ui::DrawingSurface(charts);
    picBox->setObjectName(QStringLiteral("picBox"));
    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName(QStringLiteral("picChart"));
    picChart->SetBorderStyle(1);
    picChart->SetBackColor(0xFFFFFF);

    // Design-time placement; Form_Resize takes over once the window has a size.
    ui::TryMove(*SSTab1, 0, 0, kWidthTwips - 120, kHeightTwips - 400);
    AddPane(rtbExplanation);
    AddPane(griData);
    lblDataShown->adjustSize();
    // The caption is placed in pixels, 4 pixels below the list's top, while the other controls are
    // placed in twips.
    lblDataShown->move(ui::TwipsToPixels(kPaneLeft), ui::TwipsToPixels(kPaneTop) + 4);
    ui::TryMove(*cboDataShown, kListLeft, kPaneTop, kWidthTwips - 1620, ui::PixelsToTwips(cboDataShown->sizeHint().height()));
    picBox->Move(kPaneLeft, kChartTop, kWidthTwips - 300, kHeightTwips - 1320);
    // The box is moved first because the plot's size is read from it. Example: a 5700-twip box
    // with plotWidthLess 900 gives a 4800-twip plot.
    picChart->Move(layout.plotLeft, layout.plotTop, picBox->Width() - layout.plotWidthLess,
                   picBox->Height() - layout.plotHeightLess);
    SSTab1->setCurrentIndex(0);
}

QWidget* TabbedResultsForm::Page(int index) const { return SSTab1->widget(index); }

void TabbedResultsForm::AddPane(QWidget* pane) {
    ui::TryMove(*pane, kPaneLeft, kPaneTop, kWidthTwips - 300, kHeightTwips - 910);
    panes_.push_back(pane);
}

void TabbedResultsForm::resizeEvent(QResizeEvent* event) {
    ChildForm::resizeEvent(event);
    Form_Resize();
}

void TabbedResultsForm::FitToWindow(int boxWidthLess, ZeroSize zero) {
    // Each assignment on its own: one that is not applied is skipped and the next goes on.
    const auto applies = [zero](double v) { return zero == ZeroSize::Apply ? v >= 0 : v > 0; };
    auto width = [&](QWidget& w, double v) {
        if (applies(v)) ui::TrySetWidth(w, v);
    };
    auto height = [&](QWidget& w, double v) {
        if (applies(v)) ui::TrySetHeight(w, v);
    };
    width(*SSTab1, ui::FormWidth(*this) - 120);
    height(*SSTab1, ui::FormHeight(*this) - 400);
    // Tab sizes are read back after setting, so panes follow the size actually in force, or the
    // old one when a set was skipped.
    const double tabW = ui::WidthTwips(*SSTab1);
    const double tabH = ui::HeightTwips(*SSTab1);
    for (QWidget* pane : panes_) {
        width(*pane, tabW - 180);
        height(*pane, tabH - 510);
    }
    // Example: a 6000 × 5000 form gives tabs 5880 × 4600, panes 5700 × 4090, and with boxWidthLess
    // 300 a 5580 × 3680 box.
    if (applies(tabW - boxWidthLess)) picBox->SetWidth(tabW - boxWidthLess);
    if (applies(tabH - 920)) picBox->SetHeight(tabH - 920);
    // The plot is sized from the box as read back, so a skipped box size leaves the plot based on
    // the old one.
    if (applies(picBox->Width() - layout_.plotWidthLess)) picChart->SetWidth(picBox->Width() - layout_.plotWidthLess);
    if (applies(picBox->Height() - layout_.plotHeightLess)) picChart->SetHeight(picBox->Height() - layout_.plotHeightLess);
    width(*cboDataShown, tabW - 1500);
}
