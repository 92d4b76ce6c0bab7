// The psychrometric-process screen off-screen: it opens on the summer design, refuses states
// that do not exist at their box, builds processes (and says why one cannot be built), adds a
// state where the chart is clicked, keeps every entered value through unit switches and
// untouched boxes, and saves and opens its case.
#include "PsychUiFixture.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/Units.h"
#include "psych/PsychProcess.h"
#include "psych/ui/PsychProcessFile.h"
#include "psych/ui/frmPsychProcess.h"
#include "ui/ChartExport.h"
#include "ui/DrawingSurface.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

using namespace psychprocess;

namespace {

class ProcessScreen : public psychtest::PsychUiTest {
protected:
    void SetUp() override {
        PsychUiTest::SetUp();
        form = std::make_unique<frmPsychProcess>();
        form->ShowDataError = [this](const QString& text) { messages.push_back(text); };
        form->resize(1000, 700);
    }
    void TearDown() override {
        form.reset();
        PsychUiTest::TearDown();
    }
    void SwitchUnits(int16_t si) {
        UseSIUnits = si;
        form->PutDataIntoForm();
    }
    // A new state of two properties typed into the editor, then Apply.
    void TypeState(Property a, const QString& va, Property b, const QString& vb) {
        form->cboState->setCurrentIndex(0);
        form->cboState_Click();
        form->cboProperty[0]->setCurrentIndex(static_cast<int>(a));
        form->cboProperty[1]->setCurrentIndex(static_cast<int>(b));
        for (int i = 0; i < 2; ++i) {
            form->txtValue[i]->setText(i == 0 ? va : vb);
            emit form->txtValue[i]->textEdited(form->txtValue[i]->text());
        }
        form->cmdApplyState_Click();
    }
    std::unique_ptr<frmPsychProcess> form;
    std::vector<QString> messages;
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameCase(const Case& a, const Case& b) {
    EXPECT_TRUE(SameBits(a.altitude, b.altitude));
    EXPECT_TRUE(SameBits(a.airFlow, b.airFlow));
    ASSERT_EQ(a.states.size(), b.states.size());
    for (size_t i = 0; i < a.states.size(); ++i) {
        EXPECT_EQ(a.states[i].a, b.states[i].a);
        EXPECT_EQ(a.states[i].b, b.states[i].b);
        EXPECT_TRUE(SameBits(a.states[i].va, b.states[i].va)) << i;
        EXPECT_TRUE(SameBits(a.states[i].vb, b.states[i].vb)) << i;
        EXPECT_EQ(a.states[i].name, b.states[i].name);
    }
    ASSERT_EQ(a.processes.size(), b.processes.size());
    for (size_t k = 0; k < a.processes.size(); ++k) {
        EXPECT_EQ(a.processes[k].kind, b.processes[k].kind);
        EXPECT_EQ(a.processes[k].in, b.processes[k].in);
        EXPECT_EQ(a.processes[k].second, b.processes[k].second);
        EXPECT_TRUE(SameBits(a.processes[k].a, b.processes[k].a)) << k;
        EXPECT_TRUE(SameBits(a.processes[k].b, b.processes[k].b)) << k;
    }
}

std::vector<QString> GridTexts(const ui::Grid& g) {
    std::vector<QString> out;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(r, c));
    return out;
}

} // namespace

TEST_F(ProcessScreen, OpensOnTheSummerDesignWithItsStatesAndLoads) {
    const Evaluation e = Evaluate(SummerExample());
    ASSERT_EQ(form->griStates->Rows(), 5);
    ASSERT_EQ(form->griProcesses->Rows(), 4);
    EXPECT_EQ(form->griStates->TextMatrix(3, 1), "Mixed");
    EXPECT_EQ(form->griStates->TextMatrix(3, 2).toStdString(), core::Format(e.states[2].p.tdb, "0.0"));
    // The coil's row: its load with the case's air flow and the ADP it found.
    const ProcessResult& coil = e.processes[2];
    EXPECT_EQ(form->griProcesses->TextMatrix(3, 8).toStdString(), core::Format(coil.qTotal, "0.00"));
    EXPECT_TRUE(form->griProcesses->TextMatrix(3, 12).startsWith("ADP " + QString::fromStdString(core::Format(coil.adp, "0.0"))));
    // The copied chart carries the states as a table: a header and one row per state.
    EXPECT_EQ(form->picBox->ChartData().count('\n'), 5);
    // The winter example from the list beside the chart.
    form->cboExample->setCurrentIndex(1);
    EXPECT_EQ(form->CurrentCase().states.size(), 5u);
    EXPECT_EQ(form->griStates->TextMatrix(5, 1), "Supply");
    EXPECT_EQ(form->cboExample->currentIndex(), 1);
}

TEST_F(ProcessScreen, StatesThatDoNotExistAreRefusedAtTheirBox) {
    const size_t before = form->CurrentCase().states.size();
    struct Entry {
        Property a;
        const char* va;
        Property b;
        const char* vb;
        int box;   // the box selected for correction
    } refused[] = {
        {Property::DryBulb, "25", Property::RH, "120", 1},
        {Property::DryBulb, "20", Property::WetBulb, "22", 1},
        {Property::DryBulb, "20", Property::HumidityRatio, "0.02", 1},
        {Property::DryBulb, "abc", Property::RH, "50", 0},
    };
    for (const Entry& e : refused) {
        messages.clear();
        TypeState(e.a, e.va, e.b, e.vb);
        EXPECT_EQ(messages.size(), 1u) << e.va << " " << e.vb;
        EXPECT_EQ(form->CurrentCase().states.size(), before);
    }
    TypeState(Property::DryBulb, "25", Property::RH, "60");
    EXPECT_EQ(form->CurrentCase().states.size(), before + 1);
    EXPECT_TRUE(form->Results().states.back().ok);
}

TEST_F(ProcessScreen, AProcessThatCannotBeBuiltSaysWhyAndDrawsNothing) {
    // A coil on the room air (dew point 12.8 °C) with its ADP at 15 °C.
    form->cboProcess->setCurrentIndex(0);
    form->cboProcess_Click();
    form->cboKind->setCurrentIndex(static_cast<int>(ProcessKind::CoilADP));
    form->cboKind_Click();
    form->cboInlet->setCurrentIndex(0);
    form->txtParam[0]->setText("15");
    form->txtParam[1]->setText("0.1");
    form->cmdApplyProcess_Click();
    ASSERT_EQ(form->CurrentCase().processes.size(), 4u);
    const ProcessResult& r = form->Results().processes.back();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(form->lblMessage->text().contains("dew point")) << form->lblMessage->text().toStdString();
    EXPECT_TRUE(form->griProcesses->TextMatrix(4, 12).contains("dew point"));
    EXPECT_EQ(form->griStates->TextMatrix(5, 2), "—");
    // Changed to an ADP of 8 °C it is built.
    form->txtParam[0]->setText("8");
    emit form->txtParam[0]->textEdited("8");
    form->cmdApplyProcess_Click();
    EXPECT_TRUE(form->Results().processes.back().ok);
    EXPECT_TRUE(form->lblMessage->text().isEmpty());
}

TEST_F(ProcessScreen, AClickOnTheChartAddsAStateThere) {
    const size_t before = form->CurrentCase().states.size();
    const QPointF p = form->PlotPoint(20.0f, 0.008f);
    form->picChart_Click(p.x(), p.y());
    ASSERT_EQ(form->CurrentCase().states.size(), before + 1);
    const StateResult& s = form->Results().states.back();
    EXPECT_NEAR(s.p.tdb, 20.0, 0.1);
    EXPECT_NEAR(s.p.w, 0.008, 0.0002);
    EXPECT_EQ(form->cboState->currentIndex(), static_cast<int>(before) + 1);   // ready to edit
    // Above the saturation curve: nothing.
    const QPointF fog = form->PlotPoint(12.0f, 0.015f);
    form->picChart_Click(fog.x(), fog.y());
    EXPECT_EQ(form->CurrentCase().states.size(), before + 1);
    EXPECT_TRUE(form->lblMessage->text().contains("saturation"));
}

TEST_F(ProcessScreen, UnitSwitchesAndUntouchedBoxesKeepEveryEnteredValue) {
    const Case start = form->CurrentCase();
    const auto states = GridTexts(*form->griStates), processes = GridTexts(*form->griProcesses);
    for (int round = 0; round < 5; ++round) {
        SwitchUnits(kFalse);
        SwitchUnits(kTrue);
    }
    ExpectSameCase(form->CurrentCase(), start);
    EXPECT_EQ(GridTexts(*form->griStates), states);
    EXPECT_EQ(GridTexts(*form->griProcesses), processes);

    // In English units, applying a state and a process without typing changes nothing.
    SwitchUnits(kFalse);
    form->cboState->setCurrentIndex(1);
    form->cboState_Click();
    form->cmdApplyState_Click();
    form->cboProcess->setCurrentIndex(2);
    form->cboProcess_Click();
    form->cmdApplyProcess_Click();
    ExpectSameCase(form->CurrentCase(), start);
    EXPECT_TRUE(messages.empty());
    // The English read-outs: the room line's sensible load in Btu/hr.
    const ProcessResult& room = form->Results().processes[1];
    EXPECT_EQ(form->griProcesses->TextMatrix(2, 9).toStdString(),
              core::Format(room.qSensible * kBtuPerHourPerKilowatt, "#,##0"));
    EXPECT_EQ(form->lblAirFlowUnits->text(), "cfm");
    // An air flow typed in cfm is stored in m³/s.
    form->txtAirFlow->setText("4237.76");
    emit form->txtAirFlow->textEdited(form->txtAirFlow->text());
    form->txtAirFlow_LostFocus();
    EXPECT_NEAR(form->CurrentCase().airFlow, 2.0, 1e-5);
}

TEST_F(ProcessScreen, SaveAndOpenBringTheCaseBackAndAFaultyFileChangesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("case.json");
    TypeState(Property::WetBulb, "18", Property::DewPoint, "12");
    const Case saved = form->CurrentCase();
    form->AskSaveFile = [&] { return path; };
    form->cmdSave_Click();
    ASSERT_TRUE(QFile::exists(path));
    form->cboExample->setCurrentIndex(1);   // something else on the screen
    form->AskOpenFile = [&] { return path; };
    form->cmdOpen_Click();
    ExpectSameCase(form->CurrentCase(), saved);
    EXPECT_EQ(form->cboExample->currentIndex(), -1);   // the list no longer names the case shown

    QFile bad(dir.filePath("bad.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"format\": \"Orvane psychrometric processes\", \"version\": 1, \"states\": []");
    bad.close();
    form->AskOpenFile = [&] { return bad.fileName(); };
    messages.clear();
    form->cmdOpen_Click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("cannot be opened"));
    ExpectSameCase(form->CurrentCase(), saved);
}

TEST_F(ProcessScreen, TheReportTabPrintsTheChartOverTheTables) {
    form->SSTab1->setCurrentIndex(1);
    // The report is one drawing: what a print, a PDF or a copy takes from this tab.
    ui::DrawingSurface& root = ui::ChartRoot(*form->picReportChart);
    EXPECT_EQ(&root, form->picReport);
    const QImage page = ui::ChartImage(root, 1.0);
    // Text under the chart: the tables' rows.
    const int tablesTop = ui::TwipsToPixels(form->picReportBox->Top() + form->picReportBox->Height()) + 4;
    const QRect tables = uitest::InkBox(page.copy(0, tablesTop, page.width(), page.height() - tablesTop), ui::vbWhite);
    ASSERT_FALSE(tables.isNull());
    EXPECT_GT(tables.height(), 8 * 10);   // two headings and seven rows of 8-point text
    EXPECT_EQ(root.ChartData().count('\n'), 5);   // the states as a table on the clipboard
}
