// The text-only menu commands: each opens its own text window with its caption and its text.
#include "../common/CommandScreens.h"

#include "core/ScreenText.h"
#include "shell/CommandRegistry.h"
#include "shell/Commands.h"
#include "ui/ViewerWindows.h"

#include <QTextBrowser>

namespace {

using TextCommands = testscreens::CommandScreens;

// Each case pairs a registry path with the caption and the stored-text id that the opened window
// must show.
TEST_F(TextCommands, EachOpensItsTextUnderItsCaption) {
    struct Case {
        const char* path;
        const char* caption;
        const char* textId;
    } cases[] = {
        {"PLR/Part load ratio overview", "Explanation of PLR calculations", "PLR0"},
        {"Controls/PID equation", "PID equation used in process control", "Controls"},
        {"Illumination/Illumination calculations", "Explanation of illumination calculations", "Illum"},
        {"Economics/Discount rate", "Discount rate", "Discrate"},
        {"Economics/Inflation rate", "Inflation rate", "InflRate"},
        {"Economics/Escalation rates", "Escalation rate", "EscRate"},
        {"Economics/Life cycle savings", "Life cycle savings", "LCS"},
        {"Economics/Payback period", "Payback period", "Payback"},
        {"Economics/Rate of return", "Internal rate of return", "IRR"},
        {"Lookup/Physical constants", "Useful constants and equations", "Constants"},
        {"Lookup/Solar calculations/Latitude and longitude", "Latitude and longitude angles", "LatLong"},
        {"Lookup/Solar calculations/Solar constant and clearness index", "Solar constant and clearness index", "SolConst"},
    };
    for (const Case& c : cases) {
        // Tags any failure inside this pass with the command path, so a failing case can be told
        // apart from the other eleven.
        SCOPED_TRACE(c.path);
        auto action = shell::registry::FindCommand(c.path);
        ASSERT_TRUE(action);
        // Called with no existing window, the action must create one; the unique_ptr owns it and
        // deletes it at the end of each pass.
        std::unique_ptr<ChildForm> form(action(nullptr));
        // qobject_cast yields null when the form is not a frmText, which the next assertion
        // catches.
        auto* text = qobject_cast<frmText*>(form.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->windowTitle(), c.caption);
        // The pane shows the stored text (its plain-text rendering), not an error.
        QTextBrowser expected;
        // The stored text goes through a QTextBrowser of its own, so both sides get the same
        // HTML-to-plain conversion.
        expected.setHtml(QString::fromStdString(GetScreenText(c.textId)));
        EXPECT_EQ(text->rtbText->toPlainText(), expected.toPlainText());
        // Guards against both sides being empty, which would pass the equality check above
        // trivially.
        EXPECT_FALSE(text->rtbText->toPlainText().isEmpty());
        // Chosen again, the command sets up the same window.
        text->setWindowTitle("changed");
        // Given the existing window, the action must return that same window and restore its
        // caption over "changed".
        EXPECT_EQ(action(text), text);
        EXPECT_EQ(text->windowTitle(), c.caption);
    }
}

} // namespace
