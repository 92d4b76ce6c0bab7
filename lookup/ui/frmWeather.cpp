/*
 * Builds the weather-site window: a label, the site list and a wet-bulb note along the top, with
 * three grids on tabs below. Choosing a site reads it through lookup::ReadWeatherTables and copies
 * the three sheets into the grids with ApplySheet. Switching tabs changes only the label text and
 * whether the note is shown. Positions and sizes are given in twips through the ui helpers, and
 * resizing keeps the tabs sized to the form.
 */
#include "lookup/ui/frmWeather.h"

#include "lookup/WeatherViewer.h"
#include "lookup/ui/ApplySheet.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr int kFirstSiteShown = 5;   // list index of site 6
const QString kSummaryLabel = QStringLiteral("Monthly summaries shown for");
const QString kBinsLabel = QStringLiteral("Hours of occurrence shown for");

// addTab reparents the grid to the tab widget, which then owns it.
ui::Grid* AddGridTab(QTabWidget* tabs, const char* name, const QString& title) {
    auto* g = new ui::Grid;
    g->setObjectName(name);
    tabs->addTab(g, title);
    return g;
}

} // namespace

frmWeather::frmWeather(QWidget* parent) : ChildForm("frmWeather", parent) {
    DesignWidthTwips = 7920;
    DesignHeightTwips = 5565;
    setWindowTitle(QStringLiteral("Orvane weather site data"));

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboLocation = new QComboBox(this);
    cboLocation->setObjectName("cboLocation");
    cboLocation->setMaxVisibleItems(20);
    cboLocation->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Label2 = new QLabel(QStringLiteral("(mean coincident wet bulb in parenthesis)"), this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    // The tabs start 440 twips down, below the top line whose note is 440 twips high; Form_Resize
    // later sets their width and height from the form.
    ui::TryMove(*SSTab1, 60, 440, 7795, 4725);
    griMonthly = AddGridTab(SSTab1, "griMonthly", QStringLiteral("Monthly summary"));
    griDBBin = AddGridTab(SSTab1, "griDBBin", QStringLiteral("Monthly temperature bins"));
    griAnnualBin = AddGridTab(SSTab1, "griAnnualBin", QStringLiteral("Annual temperature bins"));
    // Only the monthly grids copy to the clipboard.
    griAnnualBin->installEventFilter(this);

    // The names are added before PlaceTopLine because the list's AdjustToContents size hint
    // depends on its longest item.
    for (const std::string& name : lookup::WeatherSiteNames()) cboLocation->addItem(QString::fromStdString(name));
    PlaceTopLine();
    SSTab1->setCurrentIndex(0);
    // The initial tab and site are set and their handlers called directly, before the signals are
    // connected below, so each handler runs exactly once here.
    SSTab1_Click();
    // Index 5 is site 6, because the handler reads site index + 1.
    cboLocation->setCurrentIndex(kFirstSiteShown);
    cboLocation_Click();

    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] { cboLocation_Click(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
}

// The label as wide as its longer text, the site list as wide as its longest name, and the
// wet-bulb note in the width left (two lines).
void frmWeather::PlaceTopLine() {
    const QFontMetrics fm(Label1->font());
    // The label is sized for the longer of its two texts plus 6 pixels, so switching tabs never
    // needs a new layout.
    const int labelWidth =
        static_cast<int>(ui::PixelsToTwips(std::max(fm.horizontalAdvance(kSummaryLabel), fm.horizontalAdvance(kBinsLabel)) + 6));
    const int listWidth = static_cast<int>(ui::PixelsToTwips(cboLocation->sizeHint().width()));
    ui::TryMove(*Label1, 60, 60, labelWidth, 330);
    ui::TryMove(*cboLocation, 120 + labelWidth, 60, listWidth, 330);
    // There are 60-twip gaps between the pieces; for example, a 2400-twip label and a 2000-twip
    // list put the note at 4580, leaving it 7920 - 180 - 4580 = 3160 twips, and never less than
    // 600.
    const int noteLeft = 180 + labelWidth + listWidth;
    ui::TryMove(*Label2, noteLeft, 0, std::max(600, DesignWidthTwips - 180 - noteLeft), 440);
}

void frmWeather::cboLocation_Click() {
    const int index = cboLocation->currentIndex();
    // An empty list gives index -1, and the grids then keep whatever they already showed.
    if (index < 0) return;
    const lookup::WeatherTables t = lookup::ReadWeatherTables(index + 1);
    lookupui::ApplySheet(t.monthly, *griMonthly);
    lookupui::ApplySheet(t.monthlyBins, *griDBBin);
    lookupui::ApplySheet(t.annualBins, *griAnnualBin);
}

void frmWeather::SSTab1_Click() {
    // Only tab 1 (monthly bins) shows wet bulbs, so only it gets the bins label and the note; tabs
    // 0 and 2 both show the summary label.
    const bool bins = SSTab1->currentIndex() == 1;
    Label1->setText(bins ? kBinsLabel : kSummaryLabel);
    Label2->setVisible(bins);
}

void frmWeather::PutDataIntoForm() { cboLocation_Click(); }

void frmWeather::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    ui::TrySetWidth(*SSTab1, ui::FormWidth(*this) - 125);
    ui::TrySetHeight(*SSTab1, ui::FormHeight(*this) - 840);
}

void frmWeather::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

bool frmWeather::eventFilter(QObject* watched, QEvent* event) {
    if (watched == griAnnualBin && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Consuming Ctrl+C here stops the annual grid from copying; every other key, and every
        // other watched object, goes on to the base filter.
        if (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier)) return true;
    }
    return ChildForm::eventFilter(watched, event);
}
