// Shared fixture of the tests that run the whole program: the main window started on the
// reference database in U.S. units, shut down and back in U.S. units after each test.
#pragma once
#include "../ui/UiTestSupport.h"

#include "core/Globals.h"
#include "shell/mdiOrvane.h"
#include "shell/modMain.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace testprogram {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::App();
        UseSIUnits = kFalse;
        QString cause;
        window.reset(shell::StartUp(QFileInfo(QStringLiteral(ORVANE_DB)).absolutePath(), &cause));
        ASSERT_NE(window, nullptr) << cause.toStdString();
        window->show();
    }
    void TearDown() override {
        shell::ShutDown();
        window.reset();
        UseSIUnits = kFalse;
    }
    std::unique_ptr<mdiOrvane> window;
};

} // namespace testprogram
