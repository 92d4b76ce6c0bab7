// The five part-load screens: the shared frame set up with each machine.
#pragma once
#include "plr/ui/PLRForm.h"

// Each screen only picks its Equipment; the frame holds it by reference, so the object that the
// screen function returns must outlive the form.
class frmPLRBoiler : public PLRForm {
public:
    explicit frmPLRBoiler(QWidget* parent = nullptr) : PLRForm(plr::BoilerScreen(), parent) {}
};

class frmPLRVCChiller : public PLRForm {
public:
    explicit frmPLRVCChiller(QWidget* parent = nullptr) : PLRForm(plr::VCChillerScreen(), parent) {}
};

class frmPLRACChiller : public PLRForm {
public:
    explicit frmPLRACChiller(QWidget* parent = nullptr) : PLRForm(plr::ACChillerScreen(), parent) {}
};

class frmPLRFan : public PLRForm {
public:
    explicit frmPLRFan(QWidget* parent = nullptr) : PLRForm(plr::FanScreen(), parent) {}
};

class frmPLRPump : public PLRForm {
public:
    // Constructing reads the site list and runs one analysis, once every default input and
    // coefficient is set.
    explicit frmPLRPump(QWidget* parent = nullptr) : PLRForm(plr::PumpScreen(), parent) {}
};
