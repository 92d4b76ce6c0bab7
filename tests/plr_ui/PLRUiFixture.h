// The part-load screens' test fixture: the reference database, the part-load unit object and
// English units for every test.
#pragma once
#include "../common/TestDatabase.h"
#include "../ui/UiTestSupport.h"

#include "core/Globals.h"
#include "core/Units.h"

class PLRScreens : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        static clsPLRUnits units;
        gPLRUnits = &units;
        UseSIUnits = kFalse;
    }
    void TearDown() override { UseSIUnits = kFalse; }
    testdb::ReferenceDatabase db_;
};
