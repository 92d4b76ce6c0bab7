// Shared fixture of the screen tests that open their windows through the registered menu commands,
// as the program does, on the reference database.
#pragma once
#include "TestDatabase.h"
#include "../ui/UiTestSupport.h"

#include "shell/CommandRegistry.h"
#include "shell/Commands.h"

#include <memory>

namespace testscreens {

class CommandScreens : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        shell::registry::Clear();
        shell::RegisterAllCommands();
    }
    void TearDown() override { shell::registry::Clear(); }

    // Runs the command at `path` and takes ownership of the window it opens (null, with a failure,
    // when there is no such command or its window is not a `Form`).
    template <typename Form>
    std::unique_ptr<Form> Open(const char* path) {
        auto action = shell::registry::FindCommand(path);
        EXPECT_TRUE(action) << path;
        if (!action) return nullptr;
        auto* form = qobject_cast<Form*>(action(nullptr));
        EXPECT_NE(form, nullptr) << path;
        return std::unique_ptr<Form>(form);
    }
    testdb::ReferenceDatabase db;
};

} // namespace testscreens
