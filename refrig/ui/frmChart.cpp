#include "refrig/ui/frmChart.h"

#include "refrig/ui/RefrigerantCharts.h"
#include "ui/Color.h"
#include "ui/DrawingSurface.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPalette>
#include <QResizeEvent>

#include <exception>
#include <functional>

namespace {

// Runs one step of the resize; a failure is ignored and the next step runs.
void Step(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

frmChart::frmChart(QWidget* parent) : ChildForm("frmChart", parent) {
    DesignWidthTwips = 10800;
    DesignHeightTwips = 7800;

    picBox = new ui::DrawingSurface(this);
    picBox->setObjectName(QStringLiteral("picBox"));
    picBox->SetBorderStyle(0);

    picChart = new ui::DrawingSurface(picBox);
    picChart->setObjectName(QStringLiteral("picChart"));
    picChart->SetBorderStyle(1);
    // The window-background colour of the system (the colour of text panes), not the dialog grey.
    picChart->SetBackColor(ui::FromQColor(palette().color(QPalette::Base)));

    lblStandby = new QLabel(QStringLiteral("Generating diagram...stand by"), this);
    lblStandby->setObjectName(QStringLiteral("lblStandby"));
    lblStandby->setFont(ui::MakeFont(QStringLiteral("MS Sans Serif"), 18));
    lblStandby->setWordWrap(true);
    lblStandby->adjustSize();
    lblStandby->hide();

    resize(ui::TwipsToPixels(DesignWidthTwips - ui::kFrameWidthTwips),
           ui::TwipsToPixels(DesignHeightTwips - ui::kFrameHeightTwips));
}

void frmChart::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

void frmChart::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    const int formWidth = ui::FormWidth(*this), formHeight = ui::FormHeight(*this);

    Step([&] {
        picBox->hide();
        picChart->hide();
    });
    Step([&] {
        ui::TrySetLeft(*lblStandby, formWidth / 2.0 - ui::WidthTwips(*lblStandby) / 2.0);
        ui::TrySetTop(*lblStandby, formHeight / 2.0 - ui::HeightTwips(*lblStandby));
        lblStandby->show();
        repaint();
    });

    // A size the surfaces refuse (the window made very small) is skipped.
    Step([&] { picBox->SetWidth(formWidth - 120.0); });
    Step([&] { picBox->SetHeight(formHeight - 450.0); });
    Step([&] { picChart->SetTop(180); });
    Step([&] { picChart->SetLeft(1200); });
    Step([&] { picChart->SetWidth(picBox->Width() - 1500.0); });
    Step([&] { picChart->SetHeight(picBox->Height() - 700.0); });

    Step([&] {
        const QString kind = windowTitle().left(4);
        if (kind == QLatin1String("Pres"))
            lastDrawingComplete_ = modChartCode::DrawPhDiagram(*picChart, *picBox, 0);
        else if (kind == QLatin1String("Temp"))
            lastDrawingComplete_ = modChartCode::DrawTsDiagram(*picChart, *picBox);
        else {
            picChart->Cls();
            picBox->Cls();
            lastDrawingComplete_ = true;
        }
    });

    Step([&] {
        picBox->show();
        picChart->show();
        lblStandby->hide();
        repaint();
    });
}
