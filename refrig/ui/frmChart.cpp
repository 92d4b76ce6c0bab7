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

using modChartCode::ResizeStep;

frmChart::frmChart(QWidget* parent) : ChildForm("frmChart", parent) {
    DesignWidthTwips = 10800;
    DesignHeightTwips = 7800;

    // The plot on the window-background colour of the system (the colour of text panes), not the
    // dialog grey.
    const auto panes = modChartCode::MakeChartPanes(this, palette().color(QPalette::Base));
    picBox = panes.box;
    picChart = panes.plot;

    lblStandby = new QLabel(QStringLiteral("Generating diagram...stand by"), this);
    lblStandby->setObjectName(QStringLiteral("lblStandby"));
    lblStandby->setFont(ui::MakeFont(QStringLiteral("MS Sans Serif"), 18));
    lblStandby->setWordWrap(true);
    lblStandby->adjustSize();
    lblStandby->hide();

    resize(ui::DesignClientSize(DesignWidthTwips, DesignHeightTwips));
}

void frmChart::resizeEvent(QResizeEvent* e) {
    ChildForm::resizeEvent(e);
    Form_Resize();
}

void frmChart::Form_Resize() {
    if (ui::IsMinimized(*this)) return;
    const int formWidth = ui::FormWidth(*this), formHeight = ui::FormHeight(*this);

    ResizeStep([&] {
        picBox->hide();
        picChart->hide();
    });
    ResizeStep([&] {
        ui::TrySetLeft(*lblStandby, formWidth / 2.0 - ui::WidthTwips(*lblStandby) / 2.0);
        ui::TrySetTop(*lblStandby, formHeight / 2.0 - ui::HeightTwips(*lblStandby));
        lblStandby->show();
        // Painted with the next update, never synchronously: a repaint while the window is
        // being resized left pieces of the larger picture on the windows beneath.
        update();
    });

    // A size the surfaces refuse (the window made very small) is skipped.
    ResizeStep([&] { picBox->SetWidth(formWidth - 120.0); });
    ResizeStep([&] { picBox->SetHeight(formHeight - 450.0); });
    ResizeStep([&] { picChart->SetTop(180); });
    ResizeStep([&] { picChart->SetLeft(1200); });
    ResizeStep([&] { picChart->SetWidth(picBox->Width() - 1500.0); });
    ResizeStep([&] { picChart->SetHeight(picBox->Height() - 700.0); });

    ResizeStep([&] {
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

    ResizeStep([&] {
        picBox->show();
        picChart->show();
        lblStandby->hide();
        update();
    });
}
