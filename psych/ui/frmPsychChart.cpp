/*
 * Builds the psychrometric chart screen: a left panel with the altitude list, three range boxes
 * with arrow pairs and the cursor read-out, and, on the right, the frame surface picBox holding
 * the plot surface picChart. Every change (an altitude choice, an arrow click or a typed limit)
 * updates range_ or altitude_ and goes through Redraw. Redraw rewrites the boxes, recomputes sx_
 * and sy_, and redraws the chart with DrawPsychChart. Mouse moves and arrow keys over the plot
 * invert that scale to a dry bulb and humidity ratio and show ReadCursor's seven texts. The
 * writing_ flag keeps the boxes' change events from feeding the range back while the form writes
 * them.
 */
#include "psych/ui/frmPsychChart.h"

#include "core/Globals.h"
#include "core/Units.h"
#include "psych/ui/DrawPsychChart.h"
#include "psych/ui/PsychUi.h"
#include "ui/Accessibility.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/FormHelpers.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

using ui::Q;

namespace {

// Left panel geometry, twips.
constexpr int kPanelLeft = 75;
constexpr int kPanelWidth = 1650;
constexpr int kBoxWidth = 1290;
constexpr int kArrowLeft = 1455;
constexpr int kArrowWidth = 270;
constexpr int kRowHeight = 315;
// The chart frame starts right of the panel, leaving the cursor values room for their longest
// text ("0.983 kg/m³", "0.0100 lb/lb").
constexpr int kFrameLeft = 1990;
constexpr int kValueLeft = 870;
constexpr int kFrameTop = 60;
// Plot inside the frame.
constexpr int kPlotLeft = 200;
constexpr int kPlotTop = 100;
// With kPlotLeft and kPlotTop, these margins leave about 600 twips right of the plot and 300 below
// it inside the frame, where DrawPsychChart puts the humidity-ratio and dry-bulb labels.
constexpr int kPlotMarginX = 800;
constexpr int kPlotMarginY = 400;

constexpr int32_t kPlotBackground = 0xC0FFFF;

// A wrapping label 210 twips high across the panel; the wide range row later makes its caption
// taller.
QLabel* Caption(QWidget* parent, const QString& text, int top) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    ui::TryMove(*l, kPanelLeft, top, kPanelWidth, 210);
    return l;
}

} // namespace

frmPsychChart::frmPsychChart(QWidget* parent) : ChildForm("frmPsychChart", parent) {
    NoteUnitsShown();
    DesignWidthTwips = 9800;
    DesignHeightTwips = 6900;
    setWindowTitle(QStringLiteral("Psychrometric chart"));
    setFont(ui::DefaultFont());
    setMouseTracking(true);

    // The chart first, so the panel's controls stay above it.
    picBox = new ui::DrawingSurface(this);
    picBox->setObjectName("picBox");
    picBox->setMouseTracking(true);
    // The filter routes the frame's and the plot's mouse, key and focus events to eventFilter.
    picBox->installEventFilter(this);
    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName("picChart");
    picChart->SetBorderStyle(1);
    picChart->SetBackColor(kPlotBackground);
    picChart->setCursor(Qt::CrossCursor);
    picChart->setMouseTracking(true);
    picChart->installEventFilter(this);
    picChart->setFocusPolicy(Qt::StrongFocus);   // the arrow keys move the read-out point
    captionW_ = new psychui::CaptionImage(QStringLiteral("Humidity ratio"), true, this);
    captionT_ = new psychui::CaptionImage(QStringLiteral("Dry bulb temperature"), false, this);

    Caption(this, QStringLiteral("Altitude"), 90);
    cboAltitude = new QComboBox(this);
    cboAltitude->setObjectName("cboAltitude");
    cboAltitude->setMaxVisibleItems(16);
    ui::TryMove(*cboAltitude, kPanelLeft, 300, kPanelWidth, kRowHeight);
    // activated fires only on a user's choice, so code that sets the index itself must call
    // cboAltitude_Click.
    connect(cboAltitude, &QComboBox::activated, this, [this] { cboAltitude_Click(); });

    // Each range: its caption, the text box and the arrow pair (index 0 down, 1 up).  The
    // humidity-ratio box carries a long unit text: it takes the panel's full width, its caption
    // wraps beside the arrows.
    struct RangeRow {
        const char* caption;
        const char* name;
        QLineEdit** box;
        std::array<QPushButton*, 2>* arrows;
        int top;
        bool wide;
    };
    const RangeRow rows[3] = {{"Dry bulb lower limit", "txtTDBMin", &txtTDBMin, &cmdTLow, 750, false},
                              {"Dry bulb upper limit", "txtTDBMax", &txtTDBMax, &cmdTup, 1410, false},
                              {"Humidity ratio upper limit", "txtWMax", &txtWMax, &cmdWup, 2070, true}};
    for (const RangeRow& r : rows) {
        QLabel* caption = Caption(this, QString::fromUtf8(r.caption), r.top);
        // For the wide row at 2070, the caption is 420 high, the box starts at 2490 and the arrows
        // sit at 2100 beside the caption. For a narrow row at 750, the box and the arrows both
        // start at 960.
        const int boxTop = r.top + (r.wide ? 420 : 210);
        const int arrowTop = r.wide ? r.top + 30 : boxTop;
        if (r.wide) ui::TryMove(*caption, kPanelLeft, r.top, kBoxWidth, 420);
        auto* box = new QLineEdit(this);
        box->setObjectName(r.name);
        ui::TryMove(*box, kPanelLeft, boxTop, r.wide ? kPanelWidth : kBoxWidth, kRowHeight);
        *r.box = box;
        const char* glyphs[2] = {"\u25BC", "\u25B2"};
        for (int i = 0; i < 2; ++i) {
            auto* b = new QPushButton(QString::fromUtf8(glyphs[i]), this);
            // For example, "txtTDBMin" with index 0 gives "cmdTDBMin_0".
            b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(r.name).replace("txt", "cmd")).arg(i));
            b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; font-size: 7px; }"));
            b->setFocusPolicy(Qt::TabFocus);   // reachable by Tab, Space steps the range
            // The up arrow takes the upper half of the row and the down arrow the lower half; the
            // extra twip makes the halves meet.
            ui::TryMove(*b, kArrowLeft, arrowTop + (i == 1 ? 0 : kRowHeight / 2), kArrowWidth, kRowHeight / 2 + 1);
            (*r.arrows)[i] = b;
            ui::SetCaption(*b, QString::fromUtf8(r.caption) + (i == 1 ? QStringLiteral(", up") : QStringLiteral(", down")));
        }
    }
    // The smaller font lets the long unit text fit in the box.
    txtWMax->setFont(ui::MakeFont(QStringLiteral("MS Sans Serif"), 7));
    txtWMax->setTextMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        connect(cmdTLow[i], &QPushButton::clicked, this, [this, i] { cmdTLow_Click(i); });
        connect(cmdTup[i], &QPushButton::clicked, this, [this, i] { cmdTup_Click(i); });
        connect(cmdWup[i], &QPushButton::clicked, this, [this, i] { cmdWup_Click(i); });
    }
    connect(txtTDBMin, &QLineEdit::textChanged, this, [this] { txtTDBMin_Change(); });
    connect(txtTDBMax, &QLineEdit::textChanged, this, [this] { txtTDBMax_Change(); });
    connect(txtWMax, &QLineEdit::textChanged, this, [this] { txtWMax_Change(); });

    auto* heading = Caption(this, QStringLiteral("Cursor values"), 3000);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setUnderline(true);
    heading->setFont(bold);
    const char* captions[7] = {"Dry bulb", "Wet bulb", "Rel. Hum.", "Hum. Rat.", "Enthalpy", "Density", "Dew point"};
    for (int i = 0; i < 7; ++i) {
        // Rows are 255 twips apart, so row 6 starts at 4830. Each value label is 1990 − 40 − 870 =
        // 1080 twips wide.
        const int top = 3300 + i * 255;
        lblCursorCaption_[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        ui::TryMove(*lblCursorCaption_[i], kPanelLeft, top, kValueLeft - kPanelLeft - 15, 240);
        lblCurrentValue[i] = new QLabel(this);
        lblCurrentValue[i]->setObjectName(QStringLiteral("lblCurrentValue_%1").arg(i));
        ui::TryMove(*lblCurrentValue[i], kValueLeft, top, kFrameLeft - 40 - kValueLeft, 240);
    }

    // Load: default range, the text boxes, the altitude list at sea level (which draws).
    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));
    // Form_Resize sizes the frame and plot before cboAltitude_Click reads the altitude and draws,
    // so the first chart, sx_ and sy_ use the final plot size.
    WriteTextBoxes();
    FillAltitudeList();
    cboAltitude->setCurrentIndex(psychchart::SeaLevelListIndex());
    Form_Resize();
    cboAltitude_Click();
    // The read-out stays hidden until the pointer or the keyboard reaches the plot.
    HideCursorValues();
}

void frmPsychChart::FillAltitudeList() {
    // Signals stay quiet while the list is rebuilt; callers then select the entry themselves.
    const QSignalBlocker block(cboAltitude);
    cboAltitude->clear();
    for (const std::string& entry : psychchart::AltitudeListEntries()) cboAltitude->addItem(Q(entry));
}

// Writes the range into the three boxes.  A box whose text does not change is left alone (no
// change event); the box being typed in keeps its caret inside the number.
void frmPsychChart::WriteTextBoxes() {
    // The range is adjusted first, so the box texts and the drawing that follows use the same
    // values.
    range_.SnapToShownTemperatures();
    // setText raises textChanged, and the three _Change handlers return at once while this is set
    // instead of reading the box back and redrawing.
    writing_ = true;
    auto write = [](QLineEdit* box, const QString& text) {
        if (box->text() == text) return;
        ui::FlagBox(*box, QString());   // the range's own text replaces refused text
        const int caret = box->cursorPosition();
        box->setText(text);
        int number = 0;
        while (number < text.size() && (text[number].isDigit() || text[number] == '-' || text[number] == '.')) ++number;
        box->setCursorPosition(std::min(caret, number));
    };
    write(txtTDBMin, Q(range_.TminText()));
    write(txtTDBMax, Q(range_.TmaxText()));
    write(txtWMax, Q(range_.WmaxText()));
    writing_ = false;
}

void frmPsychChart::ComputeScale() {
    // The same scale as DrawPsychChart's mapping, which lets picChart_MouseMove invert it. It must
    // be recomputed after every size or range change.
    sx_ = picChart->ScaleWidth() / (range_.Tmax - range_.Tmin);
    sy_ = picChart->ScaleHeight() / range_.Wmax;
}

void frmPsychChart::Redraw() {
    // The captions come last because their places depend on the frame's size.
    WriteTextBoxes();
    ComputeScale();
    psychui::DrawPsychChart(*picChart, *picBox, range_.Tmin, range_.Tmax, range_.Wmax, altitude_);
    PlaceCaptions();
}

void frmPsychChart::PlaceCaptions() {
    const QSize v = captionW_->sizeHint();
    const QSize h = captionT_->sizeHint();
    const int clientWidth = ui::FormWidth(*this) - ui::kFrameWidthTwips;
    // The vertical caption sits 50 twips from the client's right edge, centred on the frame's
    // height; the horizontal one sits under the frame, centred on its width. sizeHint gives
    // pixels, converted here to twips.
    ui::TryMove(*captionW_, clientWidth - 50 - v.width() * ui::kTwipsPerPixel,
                kFrameTop + (picBox->Height() - v.height() * ui::kTwipsPerPixel) / 2.0,
                v.width() * ui::kTwipsPerPixel, v.height() * ui::kTwipsPerPixel);
    ui::TryMove(*captionT_, kFrameLeft + (picBox->Width() - h.width() * ui::kTwipsPerPixel) / 2.0,
                kFrameTop + picBox->Height(), h.width() * ui::kTwipsPerPixel, h.height() * ui::kTwipsPerPixel);
}

void frmPsychChart::cboAltitude_Click() {
    altitude_ = psychchart::AltitudeOfListIndex(cboAltitude->currentIndex());
    Redraw();
}

void frmPsychChart::cmdTLow_Click(int index) {
    range_.TLow(index);
    Redraw();
}

void frmPsychChart::cmdTup_Click(int index) {
    range_.TUp(index);
    Redraw();
}

void frmPsychChart::cmdWup_Click(int index) {
    range_.WUp(index);
    Redraw();
}

// A typed limit is read with the unit its box shows after the number; text that is not a number
// is flagged at the box and leaves the chart as it was.
void frmPsychChart::txtTDBMin_Change() {
    if (writing_) return;
    // ReadBox returns nothing for refused text, which leaves the range and the chart as they were.
    const auto t = ui::ReadBox(*txtTDBMin, "The dry bulb lower limit", psychchart::ChartRange::TemperatureUnit());
    if (!t) return;
    range_.SetTmin(*t);
    Redraw();
}

void frmPsychChart::txtTDBMax_Change() {
    if (writing_) return;
    const auto t = ui::ReadBox(*txtTDBMax, "The dry bulb upper limit", psychchart::ChartRange::TemperatureUnit());
    if (!t) return;
    range_.SetTmax(*t);
    Redraw();
}

void frmPsychChart::txtWMax_Change() {
    if (writing_) return;
    const auto w = ui::ReadBox(*txtWMax, "The humidity ratio upper limit", psychchart::ChartRange::WmaxUnit());
    if (!w) return;
    range_.SetWmax(*w);
    Redraw();
}

void frmPsychChart::HideCursorValues() {
    for (QLabel* l : lblCurrentValue) l->setVisible(false);
    picChart->setAccessibleDescription(QStringLiteral("Cursor off the chart"));
}

void frmPsychChart::picChart_MouseMove(float x, float y) {
    // Inverts the drawing scale: y at the plot's bottom gives W = 0, and x = 0 gives T = Tmin.
    const float W = (picChart->ScaleHeight() - y) / sy_;
    const float T = x / sx_ + range_.Tmin;
    const psychchart::CursorReadout r = psychchart::ReadCursor(T, W, range_.Wmax, altitude_);
    if (!r.visible) {
        HideCursorValues();
        return;
    }
    QStringList told;
    for (int i = 0; i < 7; ++i) {
        lblCurrentValue[i]->setText(Q(r.text[i]));
        lblCurrentValue[i]->setVisible(true);
        // The spoken text pairs each caption with its trimmed value.
        told << lblCursorCaption_[i]->text() + QLatin1Char(' ') + Q(r.text[i]).trimmed();
    }
    // The read-out, announced as the chart's description changes (the arrow keys move the cursor).
    picChart->setAccessibleDescription(QStringLiteral("Cursor: ") + told.join(QStringLiteral(", ")));
}

void frmPsychChart::picChart_KeyDown(int key, bool fine) {
    const float w = picChart->ScaleWidth();
    const float h = picChart->ScaleHeight();
    // First placed in the middle, low enough to lie under the saturation curve on any range.
    if (keyX_ < 0 || keyY_ < 0) {
        keyX_ = w / 2;
        keyY_ = h * 0.75f;
    }
    // A press moves 1/50 of the span, or 1/250 when fine; on a 5000-twip-wide plot that is 100 or
    // 20 twips.
    const float steps = fine ? 250.0f : 50.0f;
    switch (key) {
    case Qt::Key_Left: keyX_ -= w / steps; break;
    case Qt::Key_Right: keyX_ += w / steps; break;
    case Qt::Key_Up: keyY_ -= h / steps; break;
    case Qt::Key_Down: keyY_ += h / steps; break;
    default: break;
    }
    // Clamping keeps the point on the plot, whatever the number of presses.
    keyX_ = std::clamp(keyX_, 0.0f, w);
    keyY_ = std::clamp(keyY_, 0.0f, h);
    picChart_MouseMove(keyX_, keyY_);
}

bool frmPsychChart::eventFilter(QObject* watched, QEvent* e) {
    if (watched == picChart && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            // Shift or Ctrl selects the fine step.
            picChart_KeyDown(key, (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0);
            return true;
        }
    } else if (watched == picChart && e->type() == QEvent::FocusIn) {
        // Key 0 falls to the default case, so this only places or keeps the point and shows its
        // values.
        picChart_KeyDown(0, false);   // show the values at the keyboard's point
    }
    if (e->type() == QEvent::MouseMove) {
        const QPointF p = static_cast<QMouseEvent*>(e)->position();
        if (watched == picChart) {
            picChart_MouseMove(picChart->ToUserX(p.x()), picChart->ToUserY(p.y()));
            return true;  // handled here, not passed on to the frame (which would hide the values)
        }
        // A pointer over the frame but outside the plot is off the chart.
        if (watched == picBox) HideCursorValues();
    } else if (e->type() == QEvent::Leave && watched == picChart) {
        HideCursorValues();
    }
    return ChildForm::eventFilter(watched, e);
}

void frmPsychChart::mouseMoveEvent(QMouseEvent* e) {
    // A pointer over the form itself is also off the chart.
    HideCursorValues();
    ChildForm::mouseMoveEvent(e);
}

void frmPsychChart::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    // If either move is refused, nothing is rescaled or drawn. The frame leaves 410 twips at the
    // right for the vertical caption and 700 below.
    if (!picBox->Move(kFrameLeft, kFrameTop, ui::FormWidth(*this) - kFrameLeft - 410, ui::FormHeight(*this) - 700)) return;
    if (!picChart->Move(kPlotLeft, kPlotTop, picBox->Width() - kPlotMarginX, picBox->Height() - kPlotMarginY)) return;
    // The range is unchanged here, so the boxes are not rewritten as they are in Redraw.
    ComputeScale();
    psychui::DrawPsychChart(*picChart, *picBox, range_.Tmin, range_.Tmax, range_.Wmax, altitude_);
    PlaceCaptions();
}

void frmPsychChart::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    // The base class handles the event first; the chart is then fitted to the new size.
    Form_Resize();
}

void frmPsychChart::PutDataIntoForm() {
    // The texts and altitude list are rebuilt, and cboAltitude_Click then sets altitude_ to the
    // value of the selected entry and redraws.
    NoteUnitsShown();
    WriteTextBoxes();
    FillAltitudeList();
    cboAltitude->setCurrentIndex(psychchart::ListIndexOfAltitude(altitude_));
    cboAltitude_Click();
}
