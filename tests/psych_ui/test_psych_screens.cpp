// The psychrometric screens off-screen: typing into the scratch sheet, the chart's labels, range
// controls and cursor read-out, and the air-handling simulation's read-outs and drawings.
#include "../common/TestDatabase.h"
#include "../ui/UiTestSupport.h"
#include "PsychUiFixture.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/Format.h"
#include "core/Units.h"
#include "psych/PsychChartModel.h"
#include "psych/modPsych.h"
#include "psych/ui/frmPsychChart.h"
#include "psych/ui/frmPsychExample.h"
#include "psych/ui/frmPsychSheet.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "ui/DrawingSurface.h"
#include "ui/FormHelpers.h"

#include <QAccessible>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QMessageBox>
#include <QApplication>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class PsychScreens : public psychtest::PsychUiTest {};

// ---- scratch sheet --------------------------------------------------------------------------

// A sheet whose "Data error" messages are collected instead of shown.
struct Sheet {
    frmPsychSheet form;
    std::vector<QString> messages;
    Sheet() {
        form.ShowDataError = [this](const QString& text) { messages.push_back(text); };
    }
    // Types text into a box key by key (each keystroke is a change), then leaves it.
    void Type(QLineEdit* box, const QString& text, bool leave = true) {
        box->clear();
        QTest::keyClicks(box, text);
        if (leave) Leave(box);
    }
    // Pastes text into a box (one change), then leaves it.
    void Paste(QLineEdit* box, const QString& text, bool leave = true) {
        box->setText(text);
        if (leave) Leave(box);
    }
    static void Leave(QLineEdit* box) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
    }
};

TEST_F(PsychScreens, ScratchSheetWalkThrough) {
    Sheet s;
    frmPsychSheet& f = s.form;
    s.Type(f.txtDB[0], "25");
    EXPECT_EQ(f.RememberedColumn(0), frmPsychSheet::kDryBulb);
    EXPECT_EQ(f.txtWB[0]->text(), "");  // one value: nothing to calculate yet
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kDryBulb), frmPsychSheet::kBlank);
    s.Type(f.txtRH[0], "50", false);
    EXPECT_EQ(f.txtWB[0]->text(), "17.9");
    EXPECT_EQ(f.txtHR[0]->text(), "0.0099");
    EXPECT_EQ(f.txtH[0]->text(), "50.31");
    EXPECT_EQ(f.txtPP[0]->text(), "1.585");
    EXPECT_EQ(f.txtD[0]->text(), "1.165");
    EXPECT_EQ(f.txtDP[0]->text(), "13.7");
    EXPECT_EQ(f.txtDB[0]->text(), "25.0");
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kDryBulb), frmPsychSheet::kEntered);
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kRH), frmPsychSheet::kEntered);
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kWetBulb), frmPsychSheet::kComputed);
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kHR), frmPsychSheet::kComputed);
    EXPECT_EQ(f.txtWB[0]->palette().color(QPalette::Base), ui::ToQColor(frmPsychSheet::kComputed));
    EXPECT_TRUE(s.messages.empty());
    // The other rows are untouched.
    EXPECT_EQ(f.txtWB[1]->text(), "");
    EXPECT_EQ(f.lblUnits[4]->text(), "(kJ/kg)");
    EXPECT_EQ(f.lblUnits[3]->text(), "(kg/kg*)");
}

// A decimal comma gives the walk-through's numbers; text that is not a number is flagged at its
// box and leaves the row as it was (this suite runs under de_DE.UTF-8 as well).
TEST_F(PsychScreens, ScratchSheetTypedNumbers) {
    Sheet s;
    frmPsychSheet& f = s.form;
    s.Type(f.txtDB[0], "25,0");
    s.Type(f.txtRH[0], "50", false);
    EXPECT_EQ(f.txtWB[0]->text(), "17.9");
    EXPECT_EQ(f.txtHR[0]->text(), "0.0099");
    EXPECT_EQ(f.txtH[0]->text(), "50.31");
    EXPECT_EQ(f.txtDP[0]->text(), "13.7");

    s.Type(f.txtRH[0], "5O", false);   // a letter O for the zero
    EXPECT_EQ(ui::BoxFlag(*f.txtRH[0]),
              "The relative humidity: \"5O\" has text after the number; type the number alone. The value is not stored.");
    EXPECT_EQ(f.txtRH[0]->palette().color(QPalette::Base), ui::ToQColor(ui::kRefusedBoxColor));
    EXPECT_EQ(f.txtRH[0]->text(), "5O");
    EXPECT_TRUE(s.messages.empty());
    // Typing "5" on the way computed the row at 5 %; the refused "5O" changed nothing after it.
    const QString wetBulbAtFive = f.txtWB[0]->text();
    EXPECT_NE(wetBulbAtFive, "17.9");
    s.Type(f.txtRH[0], "1.234,5", false);
    EXPECT_NE(ui::BoxFlag(*f.txtRH[0]).indexOf("grouped"), -1);
    s.Type(f.txtRH[0], "50", false);
    EXPECT_TRUE(ui::BoxFlag(*f.txtRH[0]).isEmpty());
    EXPECT_EQ(f.txtWB[0]->text(), "17.9");
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kRH), frmPsychSheet::kEntered);
    EXPECT_EQ(f.txtRH[0]->palette().color(QPalette::Base), ui::ToQColor(frmPsychSheet::kEntered));
    // A flagged box is given the row's computed value when another pair computes it.
    s.Type(f.txtHR[1], "x", false);
    EXPECT_FALSE(ui::BoxFlag(*f.txtHR[1]).isEmpty());
    s.Type(f.txtDB[1], "25");
    s.Type(f.txtRH[1], "50", false);
    EXPECT_EQ(f.txtHR[1]->text(), "0.0099");
    EXPECT_TRUE(ui::BoxFlag(*f.txtHR[1]).isEmpty());
}

TEST_F(PsychScreens, ScratchSheetEveryPairGivesTheWalkThroughState) {
    // The state of 25 °C / 50 % entered through each other pair, in separate rows.  The second
    // value is pasted: typed key by key, every keystroke would re-read the first box as the sheet
    // has just rewritten it (a wet bulb of 17.875 becomes 17.9).
    Sheet s;
    frmPsychSheet& f = s.form;
    struct Pair { QLineEdit* first; const char* a; QLineEdit* second; const char* b; int row; };
    const Pair pairs[] = {{f.txtDB[1], "25", f.txtWB[1], "17.875", 1},
                          {f.txtDB[2], "25", f.txtHR[2], "0.009882", 2},
                          {f.txtWB[3], "17.875", f.txtHR[3], "0.009882", 3},
                          {f.txtRH[4], "50", f.txtHR[4], "0.009882", 4},
                          {f.txtWB[5], "17.875", f.txtRH[5], "50", 5}};
    for (const Pair& p : pairs) {
        s.Paste(p.first, p.a);
        s.Paste(p.second, p.b, false);
        EXPECT_EQ(f.txtDB[p.row]->text(), "25.0") << p.row;
        EXPECT_EQ(f.txtRH[p.row]->text(), "50") << p.row;
        EXPECT_EQ(f.txtH[p.row]->text(), "50.31") << p.row;
        EXPECT_EQ(f.txtDP[p.row]->text(), "13.7") << p.row;
    }
    EXPECT_TRUE(s.messages.empty());
}

TEST_F(PsychScreens, ScratchSheetRangeMessageOnTheKeystrokeThatLeavesTheRange) {
    Sheet s;
    frmPsychSheet& f = s.form;
    s.Type(f.txtRH[0], "50");
    QTest::keyClicks(f.txtDB[0], "10");
    EXPECT_TRUE(s.messages.empty());
    // 10 °C / 50 % computed on the second keystroke.
    EXPECT_EQ(f.txtWB[0]->text(), QString::fromStdString(core::Format(modPsych::TwbFromTdbRH(10.0f, 0.5f, 0.0f), "0.0")));
    QTest::keyClicks(f.txtDB[0], "0");
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0], "The dry bulb must be between -60°C and 70°C.\nThe value will be adjusted.");
    EXPECT_EQ(f.txtDB[0]->text(), "70.0");
}

TEST_F(PsychScreens, ScratchSheetAdjustAndTell) {
    Sheet s;
    frmPsychSheet& f = s.form;
    // A wet bulb above the remembered dry bulb raises the dry bulb to it.
    s.Type(f.txtDB[0], "20");
    s.Type(f.txtWB[0], "25", false);
    ASSERT_FALSE(s.messages.empty());
    EXPECT_EQ(s.messages.back(), "You have entered a wet bulb that is greater than the dry bulb.\n"
                                 "The dry bulb will be adjusted upward.");
    EXPECT_EQ(f.txtDB[0]->text(), "25.0");
    EXPECT_EQ(f.txtRH[0]->text(), "100");
    // Saturated: the dew point shows the dry bulb.
    EXPECT_EQ(f.txtDP[0]->text(), "25.0");

    // A humidity ratio above saturation at the remembered dry bulb is cut to saturation.
    s.messages.clear();
    s.Type(f.txtDB[1], "20");
    f.txtHR[1]->setText("0.05");
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0], "You have entered a humidity ratio greater than that at saturation for the given dry bulb "
                             "temperature.\nThe humidity ratio will be adjusted downward.");
    EXPECT_EQ(f.txtHR[1]->text(), "0.0147");
    EXPECT_EQ(f.txtRH[1]->text(), "100");

    // Out-of-range relative humidity and humidity ratio are replaced by the bound.
    s.messages.clear();
    s.Type(f.txtDB[2], "30");
    f.txtRH[2]->setText("150");
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0], "The relative humidity must be between 0% and 100%.\nThe value will be adjusted.");
    EXPECT_EQ(f.txtRH[2]->text(), "100");
    EXPECT_EQ(f.txtWB[2]->text(), "30.0");
    s.messages.clear();
    s.Type(f.txtDB[3], "30");
    f.txtHR[3]->setText("-0.01");
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0], "The humidity ratio must be between 0 and 0.1 \nThe value will be adjusted.");
    EXPECT_EQ(f.txtHR[3]->text(), "0");
}

TEST_F(PsychScreens, ScratchSheetEditingTheRememberedBoxLeavesTheRowAsItIs) {
    Sheet s;
    frmPsychSheet& f = s.form;
    s.Type(f.txtDB[0], "25");
    s.Type(f.txtRH[0], "50");  // leaving it makes RH the remembered column
    ASSERT_EQ(f.RememberedColumn(0), frmPsychSheet::kRH);
    // A calculation in another row overwrites the shared working state.
    s.Type(f.txtDB[1], "10");
    s.Type(f.txtRH[1], "90");
    QTest::keyClicks(f.txtRH[0], "5");  // "505": cut to 100, but no pair to calculate with
    EXPECT_EQ(f.txtWB[0]->text(), "17.9");
    EXPECT_EQ(f.txtH[0]->text(), "50.31");
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kDryBulb), frmPsychSheet::kEntered);
}

TEST_F(PsychScreens, ScratchSheetUnitSwitch) {
    UseSIUnits = kFalse;
    Sheet s;
    frmPsychSheet& f = s.form;
    EXPECT_EQ(f.cboAltitude[0]->count(), 45);
    EXPECT_EQ(f.cboAltitude[0]->currentText(), "Sea level");
    // In English units the enthalpy of dry air at 32 °F counts from 0 °F.
    s.Type(f.txtDB[0], "32");
    s.Type(f.txtHR[0], "0", false);
    EXPECT_EQ(f.txtH[0]->text(), "7.70");
    // A row at 1000 ft: 25 °C (77 °F) and 50 %.
    f.cboAltitude[1]->setCurrentIndex(8);
    f.cboAltitude_Click(1);
    EXPECT_NEAR(f.RowAltitude(1), 1000.0 / 3.281, 0.001);
    s.Type(f.txtDB[1], "77");
    s.Type(f.txtRH[1], "50", false);
    const QString wbAt1000ft = f.txtWB[1]->text();

    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    EXPECT_EQ(f.cboAltitude[1]->currentIndex(), 6);
    EXPECT_EQ(f.cboAltitude[1]->currentText(), "300 meters");
    EXPECT_EQ(f.RowAltitude(1), 300.0f);
    EXPECT_EQ(f.txtDB[1]->text(), "25.0");
    EXPECT_EQ(f.txtRH[1]->text(), "50");
    EXPECT_EQ(f.BoxColor(1, frmPsychSheet::kDryBulb), frmPsychSheet::kEntered);
    EXPECT_EQ(f.BoxColor(1, frmPsychSheet::kRH), frmPsychSheet::kEntered);
    EXPECT_EQ(f.lblUnits[0]->text(), "(°C)");
    EXPECT_NE(f.txtWB[1]->text(), wbAt1000ft);  // now in °C
    EXPECT_EQ(f.txtH[0]->text(), "0.00");
    EXPECT_EQ(f.txtWB[2]->text(), "");       // rows never used stay empty
    EXPECT_TRUE(s.messages.empty());
}

// The sheet as a student meets it: a real window, real focus, real "Data error" boxes (closed by
// a timer as the student's OK would).  A range message takes the focus from the box being typed
// in; the row must still be calculated from the two entered values, the adjusted one included.
TEST_F(PsychScreens, ScratchSheetRowAfterAnAdjustedEntryIsRecalculated) {
    UseSIUnits = kFalse;
    frmPsychSheet f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(20);
    auto enter = [](QLineEdit* box, const QString& text, QLineEdit* next) {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, text);
        if (next) next->setFocus(Qt::MouseFocusReason);   // leaves the box as a click elsewhere does
    };
    const int rows[2] = {0, 1};
    const char* dryBulbs[2] = {"80", "158"};
    for (int i = 0; i < 2; ++i) {
        const int r = rows[i];
        SCOPED_TRACE(dryBulbs[i]);
        // Back to the sheet after the previous row's message box, as the student's click does.
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        enter(f.txtDB[r], dryBulbs[i], f.txtRH[r]);
        shown.clear();
        enter(f.txtRH[r], "120", nullptr);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], "The relative humidity must be between 0% and 100%.\nThe value will be adjusted.");
        EXPECT_EQ(f.txtRH[r]->text(), "100");
        // Saturated: wet bulb and dew point equal the dry bulb.
        EXPECT_EQ(f.txtWB[r]->text(), QString(dryBulbs[i]) + ".0");
        EXPECT_EQ(f.txtDP[r]->text(), QString(dryBulbs[i]) + ".0");
        EXPECT_EQ(f.BoxColor(r, frmPsychSheet::kDryBulb), frmPsychSheet::kEntered);
        EXPECT_EQ(f.BoxColor(r, frmPsychSheet::kRH), frmPsychSheet::kEntered);
        EXPECT_EQ(f.BoxColor(r, frmPsychSheet::kWetBulb), frmPsychSheet::kComputed);
    }
    // 80 °F saturated: ps = 0.5073 psia, W = 0.622·ps/(14.696 − ps) = 0.0222.
    EXPECT_EQ(f.txtHR[0]->text(), "0.0222");

    // Every unit switch recalculates every filled row, from the entered values themselves.
    shown.clear();
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    EXPECT_EQ(f.txtDB[0]->text(), "26.7");
    EXPECT_EQ(f.txtWB[0]->text(), "26.7");
    EXPECT_EQ(f.txtRH[0]->text(), "100");
    EXPECT_EQ(f.txtHR[0]->text(), "0.0222");
    EXPECT_EQ(f.txtDP[0]->text(), "26.7");
    EXPECT_EQ(f.txtDB[1]->text(), "70.0");
    EXPECT_EQ(f.lblUnits[0]->text(), "(°C)");
    UseSIUnits = kFalse;
    f.PutDataIntoForm();
    EXPECT_EQ(f.txtDB[0]->text(), "80.0");
    EXPECT_EQ(f.txtWB[0]->text(), "80.0");
    EXPECT_EQ(f.txtDB[1]->text(), "158.0");
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kDryBulb), frmPsychSheet::kEntered);
    EXPECT_EQ(f.BoxColor(0, frmPsychSheet::kRH), frmPsychSheet::kEntered);
    EXPECT_TRUE(shown.isEmpty());
}

// ---- chart --------------------------------------------------------------------------------------

// Number of separate labels printed under the plot on the frame.
int CountDryBulbLabels(frmPsychChart& f) {
    const QImage img = f.picBox->Image();
    const qreal dpr = img.devicePixelRatio();
    // A band through the lower half of the labels, below the lowest humidity-ratio label.
    const int top = static_cast<int>((f.picChart->Top() + f.picChart->Height() + 150) / 15.0 * dpr);
    const int bottom = static_cast<int>((f.picChart->Top() + f.picChart->Height() + 260) / 15.0 * dpr);
    const int32_t bg = f.picBox->BackColor();
    std::vector<bool> ink(img.width(), false);
    for (int x = 0; x < img.width(); ++x)
        for (int y = top; y < bottom && y < img.height(); ++y)
            if ((img.pixel(x, y) & 0xFFFFFF) != (ui::ToQColor(bg).rgb() & 0xFFFFFF)) ink[x] = true;
    // Labels are runs of ink separated by gaps wider than a blank.
    int labels = 0, gap = 100;
    for (int x = 0; x < img.width(); ++x) {
        if (ink[x]) {
            if (gap > 6 * dpr) ++labels;
            gap = 0;
        } else {
            ++gap;
        }
    }
    return labels;
}

TEST_F(PsychScreens, ChartDryBulbLabelCount) {
    {
        // SI: the default 100 °F upper limit shows as 38 °C and the chart spans what the boxes
        // show, 10 … 38 °C: seven 4-degree intervals, eight labels.
        frmPsychChart f;
        EXPECT_EQ(f.txtTDBMax->text(), "38°C");
        EXPECT_EQ(f.Range().Tmax, 38.0f);
        EXPECT_EQ(psychchart::DryBulbLabelCount(f.Range().Tmin, f.Range().Tmax), 7);
        EXPECT_GE(CountDryBulbLabels(f), 8);   // (the humidity-ratio axis's 0.0000 may join the band)
    }
    UseSIUnits = kFalse;
    frmPsychChart f;  // English: 50 … 100 °F
    EXPECT_EQ(CountDryBulbLabels(f), 11);
    EXPECT_EQ(f.txtTDBMin->text(), "50°F");
    EXPECT_EQ(f.txtTDBMax->text(), "100°F");
    EXPECT_EQ(f.txtWMax->text(), "0.0250 lb H2O/lb dry air");
}

TEST_F(PsychScreens, ChartRangeControls) {
    frmPsychChart f;
    EXPECT_EQ(f.txtWMax->text(), "0.0250 kg H2O/kg dry air");
    f.txtTDBMin->setText("30");
    EXPECT_EQ(f.Range().Tmin, 30.0f);
    EXPECT_EQ(f.txtTDBMin->text(), "30°C");
    f.cmdTLow[1]->click();  // would leave less than 5 K: clamped back
    EXPECT_FLOAT_EQ(f.Range().Tmin, f.Range().Tmax - 5.0f);
    f.cmdTLow[1]->click();
    EXPECT_FLOAT_EQ(f.Range().Tmin, f.Range().Tmax - 5.0f);
    f.cmdTup[0]->click();   // Tmax cannot come closer than 5 K either
    EXPECT_FLOAT_EQ(f.Range().Tmax - f.Range().Tmin, 5.0f);
    f.txtWMax->setText("0.3");
    EXPECT_EQ(f.Range().Wmax, 0.25f);
    EXPECT_EQ(f.txtWMax->text(), "0.2500 kg H2O/kg dry air");
    f.cmdWup[1]->click();
    EXPECT_FLOAT_EQ(f.Range().Wmax, 0.1f);
    EXPECT_EQ(f.txtWMax->text(), "0.1000 kg H2O/kg dry air");
    // Altitude list: 3000 m is the last SI entry.
    f.cboAltitude->setCurrentIndex(f.cboAltitude->count() - 1);
    f.cboAltitude_Click();
    EXPECT_EQ(f.Altitude(), 3000.0f);
}

// The range boxes read their number with the unit they show after it; a decimal comma is read,
// anything else is flagged and leaves the chart as it was.
TEST_F(PsychScreens, ChartRangeTypedNumbers) {
    frmPsychChart f;
    f.txtTDBMin->setText("12,4°C");
    EXPECT_EQ(f.txtTDBMin->text(), "12°C");
    EXPECT_EQ(f.Range().Tmin, 12.0f);
    f.txtWMax->setText("0,0300 kg H2O/kg dry air");
    EXPECT_EQ(f.Range().Wmax, 0.03f);
    EXPECT_EQ(f.txtWMax->text(), "0.0300 kg H2O/kg dry air");
    f.txtWMax->setText("0.0350 lb H2O/lb dry air");
    EXPECT_EQ(f.Range().Wmax, 0.03f);
    EXPECT_NE(ui::BoxFlag(*f.txtWMax).indexOf("The humidity ratio upper limit"), -1);
    const float tmax = f.Range().Tmax;
    f.txtTDBMax->setText("1,234.5°C");
    EXPECT_EQ(f.Range().Tmax, tmax);
    EXPECT_FALSE(ui::BoxFlag(*f.txtTDBMax).isEmpty());
    f.cmdWup[1]->click();   // the arrows write the range's own text over the refused one
    EXPECT_EQ(f.txtWMax->text(), "0.0350 kg H2O/kg dry air");
    EXPECT_TRUE(ui::BoxFlag(*f.txtWMax).isEmpty());
}

TEST_F(PsychScreens, ChartCursorReadOut) {
    frmPsychChart f;
    f.show();
    // The state 25 °C / 0.0099 kg/kg, in plot twips.
    const float x = (25.0f - f.Range().Tmin) / (f.Range().Tmax - f.Range().Tmin) * f.picChart->ScaleWidth();
    const float y = f.picChart->ScaleHeight() * (1.0f - 0.0099f / f.Range().Wmax);
    const QPointF at = f.picChart->ToPixels(x, y);
    QMouseEvent move(QEvent::MouseMove, at, f.picChart->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.picChart, &move);
    ASSERT_TRUE(f.lblCurrentValue[0]->isVisible());
    EXPECT_EQ(f.lblCurrentValue[0]->text(), "25.0°C");
    EXPECT_EQ(f.lblCurrentValue[1]->text(), "17.9°C");
    EXPECT_EQ(f.lblCurrentValue[2]->text(), "50%");
    EXPECT_EQ(f.lblCurrentValue[3]->text(), "0.0099");
    EXPECT_EQ(f.lblCurrentValue[6]->text(), "13.7°C");
    // What a screen reader hears: each read-out's quantity and unit, and the value it shows; the
    // names follow a unit switch.
    auto told = [&](int i, QAccessible::Text what) {
        return QAccessible::queryAccessibleInterface(f.lblCurrentValue[i])->text(what);
    };
    const char* si[7] = {"Cursor dry bulb, °C", "Cursor wet bulb, °C", "Cursor relative humidity, %",
                         "Cursor humidity ratio, kg/kg dry air", "Cursor enthalpy, kJ/kg", "Cursor density, kg/m³",
                         "Cursor dew point, °C"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(told(i, QAccessible::Name), QString::fromUtf8(si[i]));
    EXPECT_EQ(told(0, QAccessible::Description), "25.0°C");
    EXPECT_EQ(told(2, QAccessible::Description), "50%");
    UseSIUnits = kFalse;
    f.PutDataIntoForm();
    EXPECT_EQ(told(0, QAccessible::Name), "Cursor dry bulb, °F");
    EXPECT_EQ(told(3, QAccessible::Name), "Cursor humidity ratio, lb/lb dry air");
    EXPECT_EQ(told(4, QAccessible::Name), "Cursor enthalpy, Btu/lb");
    EXPECT_EQ(told(5, QAccessible::Name), "Cursor density, lb/ft³");
    UseSIUnits = kTrue;
    f.PutDataIntoForm();
    // Above the saturation curve every value is hidden.
    f.picChart_MouseMove(0.0f, 0.0f);
    for (QLabel* l : f.lblCurrentValue) EXPECT_FALSE(l->isVisible());
}

TEST_F(PsychScreens, ChartCursorReadOutFollowsTheArrowKeys) {
    frmPsychChart f;
    f.show();
    ASSERT_TRUE(f.picChart->focusPolicy() & Qt::TabFocus);
    auto value = [&](int i) { return f.lblCurrentValue[i]->text().section(QChar(0xB0), 0, 0).toDouble(); };
    // The first key places the point mid-chart; each plain step is a fiftieth of the range.
    QTest::keyClick(f.picChart, Qt::Key_Left);
    ASSERT_TRUE(f.lblCurrentValue[0]->isVisible());
    const double t0 = value(0);
    const double step = (f.Range().Tmax - f.Range().Tmin) / 50.0;
    EXPECT_NEAR(t0, f.Range().Tmin + (f.Range().Tmax - f.Range().Tmin) / 2 - step, 0.051);
    for (int i = 0; i < 5; ++i) QTest::keyClick(f.picChart, Qt::Key_Right);
    EXPECT_NEAR(value(0), t0 + 5 * step, 0.051);
    // Shift moves in fifths of a step.
    QTest::keyClick(f.picChart, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_NEAR(value(0), t0 + 4.8 * step, 0.051);
    // Up raises the humidity ratio by a fiftieth of its range, the dry bulb staying put.
    const double w0 = f.lblCurrentValue[3]->text().toDouble();
    const double t1 = value(0);
    QTest::keyClick(f.picChart, Qt::Key_Up);
    EXPECT_NEAR(f.lblCurrentValue[3]->text().toDouble(), w0 + f.Range().Wmax / 50.0, 0.00011);
    EXPECT_EQ(value(0), t1);
}

TEST_F(PsychScreens, ChartShownAgainAfterAUnitSwitchCatchesUp) {
    frmPsychChart f;
    f.cboAltitude->setCurrentIndex(13);  // 1000 m
    f.cboAltitude_Click();
    UseSIUnits = kFalse;
    f.show();
    EXPECT_EQ(f.txtTDBMin->text(), "50°F");
    EXPECT_EQ(f.cboAltitude->count(), 45);
    EXPECT_EQ(f.cboAltitude->currentText(), "3250 feet");  // round(1000 · 3.281 / 250 + 4) = 17
    EXPECT_NEAR(f.Altitude(), 3250.0 / 3.281, 0.001);
}

// ---- air-handling simulation ------------------------------------------------------------------

TEST_F(PsychScreens, AirHandlingInitialScreen) {
    frmPsychExample f;
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_EQ(f.cboInletT[0]->currentText(), "30°C");
    EXPECT_EQ(f.cboInletT[1]->currentText(), "15°C");
    EXPECT_EQ(f.cboInletRH[0]->currentText(), "81%");
    EXPECT_EQ(f.cboInletRH[1]->currentText(), "41%");
    EXPECT_EQ(f.lblT[0]->text(), "27.0°C DB");
    EXPECT_EQ(f.lblRH[0]->text(), "81% RH");
    EXPECT_EQ(f.lblWB[0]->text(), "24.5°C WB");
    EXPECT_EQ(f.lblW[0]->text(), "0.0183 kg/kg");
    EXPECT_EQ(f.lblH[0]->text(), "73.9 kJ/kg");
    EXPECT_EQ(f.lblCoolingEnergy->text(), "The cooling coil removes 113 kJ/sec from the air stream ");
    EXPECT_EQ(f.lblT[1]->text(), "19.3°C DB");
    EXPECT_EQ(f.lblWB[1]->text(), "19.3°C WB");
    EXPECT_EQ(f.lblRH[1]->text(), "100% RH");
    EXPECT_EQ(f.lblW[1]->text(), "0.0141 kg/kg");
    EXPECT_EQ(f.lblHeatingEnergy->text(), "The heating coil adds 0 kJ/sec to the air stream ");
    EXPECT_EQ(f.lblT[2]->text(), f.lblT[1]->text());
    EXPECT_EQ(f.lblVanes->text(), "20% OA");
    EXPECT_EQ(f.lblCHW->text(), "300.0 l/min");
    EXPECT_EQ(f.lblHW->text(), "0.0 l/min");
    EXPECT_EQ(f.lblCHWT->text(), "5.0°C");
    EXPECT_EQ(f.lblHWT->text(), "41.0°C");
    EXPECT_EQ(f.sliCHWT->toolTip(), f.lblCHWT->text());
    EXPECT_TRUE(f.lblFan->text().endsWith(" m³/s"));
    EXPECT_TRUE(f.rtbExplanation->toPlainText().contains("mixing"));
}

// Moves a slider as a drag does: value changes, then the mouse comes up over it.
void Drag(frmPsychExample& f, QSlider* slider, int value) {
    slider->setValue(value);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), slider->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &up);
}

TEST_F(PsychScreens, AirHandlingHeatingCoil) {
    frmPsychExample f;
    f.cboInletRH[0]->setCurrentIndex(49);  // return air 50 %
    f.cboInlet_Click();
    Drag(f, f.sliCHW, 100);  // no chilled water
    EXPECT_EQ(f.lblCoolingEnergy->text(), "The cooling coil removes 0 kJ/sec from the air stream ");
    EXPECT_EQ(f.lblT[1]->text(), f.lblT[0]->text());
    Drag(f, f.sliHW, 0);     // 5 l/s of hot water at 41 °C
    EXPECT_EQ(f.lblHW->text(), "300.0 l/min");
    EXPECT_EQ(f.lblHeatingEnergy->text(), "The heating coil adds 72 kJ/sec to the air stream ");
    EXPECT_EQ(f.lblT[2]->text(), "38.7°C DB");
    EXPECT_EQ(f.lblW[2]->text(), f.lblW[1]->text());
}

// True when the duct drawing has ink near (x, y) twips.
bool BladeAt(frmPsychExample& f, float x, float y) {
    const QImage img = f.picDuct->Image();
    const QPointF p = f.picDuct->ToPixels(x, y) * img.devicePixelRatio();
    return uitest::DarkNear(img, static_cast<int>(p.x()), static_cast<int>(p.y()));
}

TEST_F(PsychScreens, AirHandlingDamper) {
    frmPsychExample f;
    Drag(f, f.sliVanes, 100);  // 0 % outside air: state 1 is the return air
    EXPECT_EQ(f.lblVanes->text(), "0% OA");
    EXPECT_EQ(f.lblT[0]->text(), "30.0°C DB");
    EXPECT_EQ(f.lblRH[0]->text(), "81% RH");
    // Return-air blades lie flat (open), outside-air blades stand upright (closed).
    EXPECT_TRUE(BladeAt(f, 1440.0f, 1530.0f));
    EXPECT_FALSE(BladeAt(f, 1440.0f, 2250.0f));
    Drag(f, f.sliVanes, 0);    // all outside air
    EXPECT_EQ(f.lblT[0]->text(), "15.0°C DB");
    EXPECT_FALSE(BladeAt(f, 1440.0f, 1530.0f));
    EXPECT_TRUE(BladeAt(f, 1440.0f, 2250.0f));
}

TEST_F(PsychScreens, AirHandlingChartTab) {
    frmPsychExample f;
    f.SSTab1->setCurrentIndex(2);  // choosing the tab draws the chart
    const QImage img = f.picChart->Image();
    const qreal dpr = img.devicePixelRatio();
    const auto& sim = f.Simulation();
    const auto range = f.ChartRangeShown();
    // The range covers the states' range and runs between whole multiples of 5 °C.
    EXPECT_LE(range.Tmin, sim.ChartRangeOfStates().Tmin);
    EXPECT_GE(range.Tmax, sim.ChartRangeOfStates().Tmax);
    EXPECT_EQ(std::fmod(range.Tmin, 5.0f), 0.0f);
    EXPECT_EQ(std::fmod(range.Tmax, 5.0f), 0.0f);
    // The mixed-air point is magenta at its place on the chart.
    const float x = (sim.T[0] - range.Tmin) * f.picChart->ScaleWidth() / (range.Tmax - range.Tmin);
    const float y = f.picChart->ScaleHeight() - sim.W[0] * f.picChart->ScaleHeight() / range.Wmax;
    const QPointF p = f.picChart->ToPixels(x, y) * dpr;
    EXPECT_EQ(uitest::PixelAt(img, static_cast<int>(p.x()), static_cast<int>(p.y())), ui::vbMagenta);
    // The outside-air legend entry is green.
    const QPointF legend = f.picChart->ToPixels(0.05f * f.picChart->ScaleWidth(), 0.05f * f.picChart->ScaleHeight()) * dpr;
    EXPECT_EQ(uitest::PixelAt(img, static_cast<int>(legend.x()), static_cast<int>(legend.y())), ui::vbGreen);
}

TEST_F(PsychScreens, AirHandlingUnitSwitch) {
    frmPsychExample f;
    UseSIUnits = kFalse;
    f.PutDataIntoForm();
    EXPECT_EQ(f.cboInletT[0]->currentText(), "86°F");
    EXPECT_EQ(f.cboInletT[1]->currentText(), "59°F");
    EXPECT_EQ(f.cboInletRH[0]->currentText(), "81%");
    EXPECT_EQ(f.lblT[0]->text(), "80.6°F DB");
    EXPECT_EQ(f.lblCHWT->text(), "41.0°F");
    EXPECT_EQ(f.lblCHW->text(), "79.3 GPM");
    EXPECT_TRUE(f.lblFan->text().endsWith(" CFM"));
    EXPECT_EQ(f.lblW[0]->text(), "0.0183 lb/lb");
    EXPECT_TRUE(f.lblCoolingEnergy->text().endsWith(" kBtu/hr from the air stream "));
}

// The inlet lists after a unit switch show the nearest entry; that display is not a pick, so the
// inlets (80 °F and 35 °F, which no SI entry matches) and every state stay bit-identical.
TEST_F(PsychScreens, AirHandlingUnitRoundTripsLeaveTheStatesBitIdentical) {
    UseSIUnits = kFalse;
    frmPsychExample f;
    f.cboInletT[0]->setCurrentIndex(25);   // 80 °F
    f.cboInletT[1]->setCurrentIndex(10);   // 35 °F
    f.cboInlet_Click();
    ASSERT_EQ(f.cboInletT[0]->currentText(), "80°F");
    ASSERT_EQ(f.cboInletT[1]->currentText(), "35°F");
    auto snapshot = [&f] {
        const AirHandlingSimulation& m = f.Simulation();
        std::vector<float> v(m.InletT.begin(), m.InletT.end());
        v.insert(v.end(), m.InletRH.begin(), m.InletRH.end());
        for (const auto* a : {&m.T, &m.RH, &m.Twb, &m.W, &m.h}) v.insert(v.end(), a->begin(), a->end());
        v.insert(v.end(), {m.fOA, m.Fc, m.Fh, m.m, m.Tc, m.Th, m.Qc, m.Qh, m.Wr, m.Wo});
        return v;
    };
    const std::vector<float> before = snapshot();
    const QString cooling = f.lblCoolingEnergy->text();
    for (int trip = 0; trip < 5; ++trip) {
        UseSIUnits = kTrue;
        f.PutDataIntoForm();
        EXPECT_EQ(f.cboInletT[0]->currentText(), "27°C");
        UseSIUnits = kFalse;
        f.PutDataIntoForm();
    }
    const std::vector<float> after = snapshot();
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(std::memcmp(before.data(), after.data(), before.size() * sizeof(float)), 0);
    EXPECT_EQ(f.cboInletT[0]->currentText(), "80°F");
    EXPECT_EQ(f.cboInletT[1]->currentText(), "35°F");
    EXPECT_EQ(f.lblCoolingEnergy->text(), cooling);
}

// A coil read-out says what the coil does, with a positive number, whichever way the heat goes.
TEST_F(PsychScreens, AirHandlingCoilReadOutsNameTheDirection) {
    UseSIUnits = kFalse;
    struct Case { const char* coil; float added; bool heating; const char* text; };
    const Case cases[] = {
        {"cooling", -58.4f, false, "The cooling coil removes 58 kBtu/hr from the air stream "},
        {"cooling", 12.6f, false, "The cooling coil adds 13 kBtu/hr to the air stream "},
        {"heating", 40.0f, true, "The heating coil adds 40 kBtu/hr to the air stream "},
        {"heating", -7.5f, true, "The heating coil removes 8 kBtu/hr from the air stream "},
        {"cooling", -0.2f, false, "The cooling coil removes 0 kBtu/hr from the air stream "},
        {"heating", -0.2f, true, "The heating coil adds 0 kBtu/hr to the air stream "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmPsychExample::CoilReadOut(QString::fromUtf8(c.coil), c.added, c.heating), c.text);

    // All outside air at 25 °F through a coil fed 62.6 °F chilled water: the cooling coil warms it.
    frmPsychExample f;
    f.cboInletT[1]->setCurrentIndex(0);   // 25 °F
    f.cboInlet_Click();
    Drag(f, f.sliVanes, 0);
    Drag(f, f.sliCHWT, 100);
    ASSERT_GT(f.Simulation().Qc, 0.0f);
    EXPECT_TRUE(f.lblCoolingEnergy->text().startsWith("The cooling coil adds ")) << f.lblCoolingEnergy->text().toStdString();
    for (QLabel* l : {f.lblCoolingEnergy, f.lblHeatingEnergy}) EXPECT_FALSE(l->text().contains('-'));
}

// ---- menu commands ---------------------------------------------------------------------------

TEST_F(PsychScreens, MenuCommandsOpenTheScreens) {
    shell::RegisterAllCommands();
    struct Command { const char* path; const char* form; } commands[] = {
        {"Psychrometrics/Psychrometric chart", "frmPsychChart"},
        {"Psychrometrics/Psychrometric \"scratch sheet\"", "frmPsychSheet"},
        {"Psychrometrics/Air mixing simulation", "frmPsychExample"},
        {"Psychrometrics/Psychrometric processes", "frmPsychProcess"}};
    for (const auto& c : commands) {
        auto action = shell::registry::FindCommand(QString::fromUtf8(c.path));
        ASSERT_TRUE(action) << c.path;
        std::unique_ptr<ChildForm> form(action(nullptr));
        ASSERT_TRUE(form);
        EXPECT_EQ(form->FormName(), c.form);
        EXPECT_EQ(action(form.get()), form.get());  // the one instance is shown again
    }
}

} // namespace
