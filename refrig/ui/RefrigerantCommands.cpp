/*
 * Carries out the refrigerant menu commands. Each Open function reuses the window it is given when
 * that window already has the right form type, and otherwise makes a new one. It then titles and
 * fills the window for gRefrigerant. Table captions are a fixed prefix plus the refrigerant's
 * name, and Refill later reads that caption back to decide which refrigerant's data to redraw, so
 * the caption format is what ties an open table to its refrigerant. Calls that read gRefrigerant
 * throw std::logic_error until a refrigerant has been loaded.
 */
#include "refrig/ui/RefrigerantCommands.h"

#include "core/Globals.h"
#include "refrig/ui/RefrigerantTables.h"
#include "refrig/clsRefrigerant.h"
#include "refrig/ui/frmAbsorpt.h"
#include "refrig/ui/frmChart.h"
#include "refrig/ui/frmRefrigerantTable.h"
#include "refrig/ui/frmVCCycle.h"
#include "ui/ViewerWindows.h"

#include <stdexcept>

namespace refrig {

namespace {

// Supplies the name appended to captions, and throws std::logic_error when no refrigerant is
// loaded.
QString CurrentName() {
    if (!gRefrigerant) throw std::logic_error("no refrigerant is loaded");
    return QString::fromStdString(gRefrigerant->Name());
}

// qobject_cast gives null both for a nullptr slot and for a window of another form type; in either
// case a fresh Form is created and returned to the caller.
template <class Form>
Form* Slot(ChildForm* existing) {
    if (auto* f = qobject_cast<Form*>(existing)) return f;
    return new Form;
}

// A saturated or superheated table of the selected refrigerant with its look-up line.
ChildForm* OpenRefrigerantTable(ChildForm* existing, const QString& caption, void (*fill)(ui::Grid&, const clsRefrigerant&),
                                frmRefrigerantTable::Kind kind) {
    auto* form = Slot<frmRefrigerantTable>(existing);
    form->setWindowTitle(caption + CurrentName());
    // The grid is refilled even for a reused window, so it always shows the refrigerant and units
    // in force now.
    fill(*form->griData, *gRefrigerant);
    form->ShowRefrigerant(*gRefrigerant, kind);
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
void Refill(ChildForm* table, const QString& prefix, void (*fill)(ui::Grid&, const clsRefrigerant&),
            frmRefrigerantTable::Kind kind) {
    auto* t = qobject_cast<frmTable*>(table);
    if (!t || !t->windowTitle().startsWith(prefix)) return;
    // The refrigerant name is whatever follows the prefix; for example "Saturated properties of
    // R22" with the saturated prefix yields "R22".
    const std::string name = t->windowTitle().mid(prefix.size()).toStdString();
    clsRefrigerant own;
    // When the caption names the selected refrigerant, gRefrigerant is used directly and the
    // database read into own is skipped.
    const bool selected = gRefrigerant && gRefrigerant->Name() == name;
    if (!selected) own.GetRefrigerantData(name);
    const clsRefrigerant& r = selected ? *gRefrigerant : own;
    fill(*t->griData, r);
    // Only frmRefrigerantTable windows have a look-up line; a plain frmTable gets just the grid.
    if (auto* lookUp = qobject_cast<frmRefrigerantTable*>(t)) lookUp->ShowRefrigerant(r, kind);
}

} // namespace

void LoadRefrigerant(const QString& name) {
    if (!gRefrigerant) throw std::logic_error("the refrigerant model has not been created");
    gRefrigerant->GetRefrigerantData(name.toStdString());
}

ChildForm* OpenSaturatedTable(ChildForm* existing) {
    return OpenRefrigerantTable(existing, QStringLiteral("Saturated properties of "), modTableCode::FillSaturatedTable,
                                frmRefrigerantTable::Kind::Saturated);
}

ChildForm* OpenSuperheatedTable(ChildForm* existing) {
    return OpenRefrigerantTable(existing, QStringLiteral("Superheated properties of "), modTableCode::FillSuperheatedTable,
                                frmRefrigerantTable::Kind::Superheated);
}

ChildForm* OpenRefrigerantData(ChildForm* existing) {
    frmTable* form = Slot<frmTable>(existing);
    form->setWindowTitle(QStringLiteral("Refrigerant data"));
    modTableCode::FillRefrigerantDataTable(*form->griData);
    return form;
}

void RefillRefrigerantData(ChildForm* table) {
    auto* t = qobject_cast<frmTable*>(table);
    // The title must match the exact caption that OpenRefrigerantData sets, so only the data
    // window is refilled.
    if (t && t->windowTitle() == QLatin1String("Refrigerant data")) modTableCode::FillRefrigerantDataTable(*t->griData);
}

ChildForm* OpenPhDiagram(ChildForm* existing) { return OpenChart(existing, QStringLiteral("Pressure-enthalpy diagram for ")); }

ChildForm* OpenTsDiagram(ChildForm* existing) { return OpenChart(existing, QStringLiteral("Temperature-entropy diagram for ")); }

// No caption is set here; the form keeps whatever title it gives itself.
ChildForm* OpenVCCycle(ChildForm* existing) { return Slot<frmVCCycle>(existing); }

ChildForm* OpenAbsorptionCycle(ChildForm* existing) { return Slot<frmAbsorpt>(existing); }

void RefillSaturatedTable(ChildForm* table) {
    Refill(table, QStringLiteral("Saturated properties of "), modTableCode::FillSaturatedTable,
           frmRefrigerantTable::Kind::Saturated);
}

void RefillSuperheatedTable(ChildForm* table) {
    Refill(table, QStringLiteral("Superheated properties of "), modTableCode::FillSuperheatedTable,
           frmRefrigerantTable::Kind::Superheated);
}

} // namespace refrig
