// The psychrometric screens' tests run on the reference database in SI units; every test puts
// the program's units back to English.
#pragma once
#include "../common/TestDatabase.h"
#include "../ui/UiTestSupport.h"

#include "core/Globals.h"
#include "core/Units.h"

namespace psychtest {

class PsychUiTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        static clsRefUnits refUnits;
        gDatabase = &testdb::Reference();
        gRefUnits = &refUnits;
        UseSIUnits = kTrue;
    }
    void TearDown() override { UseSIUnits = kFalse; }
};

} // namespace psychtest
