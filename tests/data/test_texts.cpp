// Teaching content: every explanation text the screens ask for and every help topic of the menus
// exists, and renders in the rich-text view without a missing image, stylesheet or link.
#include "../common/TestDatabase.h"
#include "core/ScreenText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Function-local statics create one QApplication for the whole test binary on first call. argc and
// argv are static because QApplication keeps references to them, so they must outlive it.
QApplication& app() {
    static int argc = 1;
    static char name[] = "test_texts";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

// A browser that records every resource it could not load.
class CheckingBrowser : public QTextBrowser {
public:
    QStringList missing;
    QVariant loadResource(int type, const QUrl& name) override {
        QVariant v = QTextBrowser::loadResource(type, name);
        // A resource counts as missing when the base browser returns no valid value, or returns an
        // empty byte array for anything but an HTML document.
        if (!v.isValid() || (v.canConvert<QByteArray>() && v.toByteArray().isEmpty() && type != QTextDocument::HtmlResource))
            missing << name.toString();
        return v;
    }
};

const char* const kTextIds[] = {
    "PLR0", "PLR1", "PLR2", "PLR3", "PLR4", "PLR5", "Controls", "PIDEx", "Illum", "Discrate", "InflRate",
    "EscRate", "LCS", "Payback", "IRR", "PWFactor", "CapRecFac", "LevFact", "LCC", "Constants", "LatLong",
    "SolConst", "Hourang", "Sunrise", "Tilt", "Zenith", "Declination", "DuctSim", "absorpt", "cltd", "TF", "Bin", "PsychProc"};

// Each id names a topic file built as ctx<id>.html; for example, 4 gives ctx4.html.
const int kHelpIds[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};

core::Database& db() { return testdb::Reference(); }

QString helpDir() { return QString(ORVANE_SOURCE_DIR) + "/data/help"; }

} // namespace

TEST(Texts, EveryIdentifierHasARenderableText) {
    app();
    for (const char* id : kTextIds) {
        std::string html;
        ASSERT_NO_THROW(html = core::GetScreenText(db(), id)) << id;
        CheckingBrowser b;
        // setHtml only parses the text. The explicit resize and adjustSize below force a layout,
        // so images the text refers to are requested before missing is read.
        b.setHtml(QString::fromStdString(html));
        b.resize(600, 400);
        b.document()->adjustSize();
        EXPECT_TRUE(b.missing.isEmpty()) << id << ": " << b.missing.join(", ").toStdString();
        // simplified collapses runs of whitespace to single spaces, so splitting on ' ' counts
        // words; the text needs more than 150.
        EXPECT_GT(b.toPlainText().simplified().split(' ').size(), 150) << id << " reads too short to teach anything";
        // Catches a style block that the browser did not recognise and rendered as visible text.
        EXPECT_FALSE(b.toPlainText().contains("font-family")) << id << " shows its stylesheet as text";
    }
}

TEST(Texts, TheCheckerSeesAMissingImage) {
    app();
    CheckingBrowser b;
    b.setHtml("<p>Figure: <img src=\"no-such-figure.png\"></p>");
    b.document()->adjustSize();
    // Layout may request the same image more than once, so duplicates are dropped before the list
    // is compared to the single name.
    b.missing.removeDuplicates();
    EXPECT_EQ(b.missing.join(","), "no-such-figure.png");
}

TEST(Texts, BinTextHoldsEachPlaceholderOnce) {
    QString bin = QString::fromStdString(core::GetScreenText(db(), "Bin"));
    for (const char* p : {"$$$1", "$$$2", "$$$3"}) EXPECT_EQ(bin.count(p), 1) << p;
    // Identifiers are matched case-sensitively: "bin" is not "Bin", and the lookup throws.
    EXPECT_THROW(core::GetScreenText(db(), "bin"), core::ScreenTextMissing);
}

TEST(Help, EveryContextIdHasATopicThatLinksBack) {
    app();
    QStringList topics{"contents.html"};
    for (int id : kHelpIds) topics << QString("ctx%1.html").arg(id);
    QFile contents(helpDir() + "/contents.html");
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QString contentsHtml = QString::fromUtf8(contents.readAll());
    // Group 1 is the target up to any '#', and the optional fragment is ignored:
    // href="ctx4.html#top" checks ctx4.html. A bare href="#top" does not match, because group 1
    // needs at least one character.
    QRegularExpression href("href=\"([^\"#]+)(#[^\"]*)?\"");
    for (const QString& t : topics) {
        QString path = helpDir() + "/" + t;
        ASSERT_TRUE(QFile::exists(path)) << t.toStdString();
        // contents.html is the root, so it need not list itself or link back to itself.
        if (t != "contents.html") {
            EXPECT_TRUE(contentsHtml.contains("\"" + t + "\"")) << "contents does not link " << t.toStdString();
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        if (t != "contents.html") {
            EXPECT_TRUE(html.contains("contents.html")) << t.toStdString() << " has no way back";
        }
        // Every local link resolves.
        for (auto it = href.globalMatch(html); it.hasNext();) {
            QString target = it.next().captured(1);
            // Only local files are checked, resolved against the help directory; web and mail
            // links are skipped.
            if (target.startsWith("http") || target.startsWith("mailto")) continue;
            EXPECT_TRUE(QFile::exists(helpDir() + "/" + target)) << t.toStdString() << " links missing " << target.toStdString();
        }
        CheckingBrowser b;
        // The search path lets relative image and stylesheet references resolve from the help
        // directory.
        b.setSearchPaths({helpDir()});
        b.setSource(QUrl::fromLocalFile(path));
        EXPECT_TRUE(b.missing.isEmpty()) << t.toStdString() << ": " << b.missing.join(", ").toStdString();
        EXPECT_FALSE(b.toPlainText().trimmed().isEmpty()) << t.toStdString();
    }
}
