#include "refrig/ui/RefrigerantCommands.h"

#include "core/Globals.h"
#include "refrig/ui/RefrigerantTables.h"
#include "refrig/clsRefrigerant.h"
#include "refrig/ui/frmAbsorpt.h"
#include "refrig/ui/frmChart.h"
#include "refrig/ui/frmVCCycle.h"
#include "ui/ViewerWindows.h"

#include <stdexcept>

namespace refrig {

namespace {

QString CurrentName() {
    if (!gRefrigerant) throw std::logic_error("no refrigerant is loaded");
    return QString::fromStdString(gRefrigerant->Name());
}

template <class Form>
Form* Slot(ChildForm* existing) {
    if (auto* f = qobject_cast<Form*>(existing)) return f;
    return new Form;
}

ChildForm* OpenTable(ChildForm* existing, const QString& caption, void (*fill)(ui::Grid&)) {
    frmTable* form = Slot<frmTable>(existing);
    form->setWindowTitle(caption + CurrentName());
    fill(*form->griData);
    return form;
}

ChildForm* OpenChart(ChildForm* existing, const QString& caption) {
    frmChart* form = Slot<frmChart>(existing);
    form->setWindowTitle(caption + CurrentName());
    form->Form_Resize();
    return form;
}

// Refills a table window for the refrigerant its caption names (caption = prefix + name): the
// selected refrigerant's tables from gRefrigerant, any other from a private copy of its data, so
// that every open table follows a unit switch.
void Refill(ChildForm* table, const QString& prefix, void (*fill)(ui::Grid&, const clsRefrigerant&)) {
    auto* t = qobject_cast<frmTable*>(table);
    if (!t || !t->windowTitle().startsWith(prefix)) return;
    const std::string name = t->windowTitle().mid(prefix.size()).toStdString();
    if (gRefrigerant && gRefrigerant->Name() == name) {
        fill(*t->griData, *gRefrigerant);
        return;
    }
    clsRefrigerant own;
    own.GetRefrigerantData(name);
    fill(*t->griData, own);
}

} // namespace

void LoadRefrigerant(const QString& name) {
    if (!gRefrigerant) throw std::logic_error("the refrigerant model has not been created");
    gRefrigerant->GetRefrigerantData(name.toStdString());
}

ChildForm* OpenSaturatedTable(ChildForm* existing) {
    return OpenTable(existing, QStringLiteral("Saturated properties of "), modTableCode::FillSaturatedTable);
}

ChildForm* OpenSuperheatedTable(ChildForm* existing) {
    return OpenTable(existing, QStringLiteral("Superheated properties of "), modTableCode::FillSuperheatedTable);
}

ChildForm* OpenRefrigerantData(ChildForm* existing) {
    frmTable* form = Slot<frmTable>(existing);
    form->setWindowTitle(QStringLiteral("Refrigerant data"));
    modTableCode::FillRefrigerantDataTable(*form->griData);
    return form;
}

void RefillRefrigerantData(ChildForm* table) {
    auto* t = qobject_cast<frmTable*>(table);
    if (t && t->windowTitle() == QLatin1String("Refrigerant data")) modTableCode::FillRefrigerantDataTable(*t->griData);
}

ChildForm* OpenPhDiagram(ChildForm* existing) { return OpenChart(existing, QStringLiteral("Pressure-enthalpy diagram for ")); }

ChildForm* OpenTsDiagram(ChildForm* existing) { return OpenChart(existing, QStringLiteral("Temperature-entropy diagram for ")); }

ChildForm* OpenVCCycle(ChildForm* existing) { return Slot<frmVCCycle>(existing); }

ChildForm* OpenAbsorptionCycle(ChildForm* existing) { return Slot<frmAbsorpt>(existing); }

void RefillSaturatedTable(ChildForm* table) { Refill(table, QStringLiteral("Saturated properties of "), modTableCode::FillSaturatedTable); }

void RefillSuperheatedTable(ChildForm* table) {
    Refill(table, QStringLiteral("Superheated properties of "), modTableCode::FillSuperheatedTable);
}

} // namespace refrig
