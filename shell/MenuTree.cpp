/*
 * Builds the main window's menu tree once as nested MenuEntry values and answers path queries over
 * it. items and subMenu assemble entries, buildMenu lays out the eleven top-level menus, and walk
 * turns the tree into slash-joined menu paths that HelpContextOf, ScreenCommandPaths,
 * RefrigerantMenuPath and RefrigerantNames filter. A command counts as opening a screen exactly
 * when its help id is nonzero, so the numbers in buildMenu decide both its help context and
 * whether it is a screen command. The refrigerant lookups reach the Refrigerant sub-menu by
 * position, so they depend on the order of the top-level menus.
 */
#include "shell/MenuTree.h"

#include <functional>
#include <map>

namespace shell {
namespace {

// Items of one array numbered from `first`; each entry is {caption, help id}.
std::vector<MenuEntry> items(const QString& array, int first, std::initializer_list<std::pair<const char*, int>> list) {
    // Indices run on consecutively from first; items("mnuLoads", 1, four captions) numbers them 1
    // to 4. subArray and items stay empty, so every result is a plain item.
    std::vector<MenuEntry> out;
    int i = first;
    for (const auto& [caption, help] : list) {
        MenuEntry e;
        e.array = array;
        e.index = i++;
        e.caption = QString::fromUtf8(caption);
        e.helpId = help;
        out.push_back(std::move(e));
    }
    return out;
}

// A sub-menu header gets no help id, so OpensScreen is false for it and it never appears among the
// screen paths or in HelpContextOf.
MenuEntry subMenu(const QString& array, int index, const char* caption, const QString& subArray,
                  std::vector<MenuEntry> children) {
    MenuEntry e;
    e.array = array;
    e.index = index;
    e.caption = QString::fromUtf8(caption);
    e.subArray = subArray;
    e.items = std::move(children);
    return e;
}

std::vector<MenuEntry> buildMenu() {
    std::vector<MenuEntry> m;

    // Each top-level menu is index n of mnuMain in push order. The refrigerant lookups below index
    // MainMenu()[3], so Refrigerants must stay the fourth entry.
    m.push_back(subMenu("mnuMain", 0, "Orvane", "mnuOrvane",
                        items("mnuOrvane", 1, {{"Use English units", 0}, {"Use SI units", 0}, {"-", 0}, {"Exit", 0}})));

    m.push_back(subMenu("mnuMain", 1, "Loads", "mnuLoads",
                        items("mnuLoads", 1,
                              {{"Define building", 4}, {"CLTD calculations", 5}, {"TF calculations", 6},
                               {"Bin calculations", 7}})));

    m.push_back(subMenu("mnuMain", 2, "PLR", "mnuPLR",
                        items("mnuPLR", 1,
                              {{"Part load ratio overview", 8}, {"Steam boiler example", 9}, {"Chiller example", 10},
                               {"Absorption chiller example", 11}, {"VAV fan example", 12}, {"Pump example", 13}})));

    {
        std::vector<MenuEntry> refrigerants;
        // The classic nine, then today's refrigerants in a group of their own; every item is one
        // of the mnuRefrigerant array, numbered by the refrigerant's RefrigIndex.
        std::vector<MenuEntry> choice = items("mnuRefrigerant", 1,
                                              {{"R11", 0}, {"R12", 0}, {"R13", 0}, {"R14", 0}, {"R22", 0},
                                               {"R114", 0}, {"R134a", 0}, {"R500", 0}, {"R502", 0}});
        // The separator belongs to mnuRefrigerantGroup, not mnuRefrigerant, so the refrigerant
        // filters below skip it through their array test without checking for "-".
        for (auto& e : items("mnuRefrigerantGroup", 0, {{"-", 0}})) choice.push_back(std::move(e));
        // The current group continues the mnuRefrigerant numbering at 10, right after R502 at 9,
        // so R32 is 10 and R513A is 22.
        choice.push_back(subMenu("mnuRefrigerantGroup", 1, "Current refrigerants", "mnuCurrentRefrigerant",
                                 items("mnuRefrigerant", 10,
                                       {{"R32", 0}, {"R410A", 0}, {"R404A", 0}, {"R507A", 0}, {"R1234yf", 0},
                                        {"R1234ze(E)", 0}, {"R290", 0}, {"R600a", 0}, {"R717", 0}, {"R744", 0},
                                        {"R123", 0}, {"R1233zd(E)", 0}, {"R513A", 0}})));
        // Refrigerant is the first item of Refrigerants, which is why RefrigerantMenuPath and
        // RefrigerantNames read MainMenu()[3].items[0].
        refrigerants.push_back(subMenu("mnuRefrigerants", 1, "Refrigerant", "mnuRefrigerant", std::move(choice)));
        // The three data items share help id 16 and the two diagrams share 17. Equal ids are
        // allowed, since HelpContextOf keys its table by path, not by id.
        for (auto& e : items("mnuRefrigerants", 2,
                             {{"Saturated data tables", 16}, {"Superheated data tables", 16}, {"P-h diagram", 17},
                              {"T-s diagram", 17}, {"Refrigeration simulation", 18}, {"Absorption cycle", 19},
                              {"Refrigerant data", 16}}))
            refrigerants.push_back(std::move(e));
        m.push_back(subMenu("mnuMain", 3, "Refrigerants", "mnuRefrigerants", std::move(refrigerants)));
    }

    m.push_back(subMenu("mnuMain", 4, "Psychrometrics", "mnuPsychrometrics",
                        items("mnuPsychrometrics", 1,
                              {{"Psychrometric chart", 21}, {"Psychrometric \"scratch sheet\"", 22},
                               {"Air mixing simulation", 23}, {"Psychrometric processes", 34}})));

    m.push_back(subMenu("mnuMain", 5, "Controls", "mnuControls",
                        items("mnuControls", 1, {{"PID equation", 24}, {"PID control example", 25}})));

    m.push_back(subMenu("mnuMain", 6, "Illumination", "mnuIllumination",
                        items("mnuIllumination", 1, {{"Illumination calculations", 26}, {"Illumination example", 27}})));

    m.push_back(subMenu("mnuMain", 7, "Economics", "mnuEconomics",
                        items("mnuEconomics", 1,
                              {{"Discount rate", 28}, {"Inflation rate", 28}, {"Escalation rates", 28},
                               {"Present worth factor", 28}, {"Capital recovery factor", 28}, {"Levelized costs", 28},
                               {"Life cycle costs", 28}, {"Life cycle savings", 28}, {"Payback period", 28},
                               {"Rate of return", 28}})));

    {
        std::vector<MenuEntry> lookup;
        lookup.push_back(subMenu("mnuLookup", 1, "Weather data", "mnuWeatherData",
                                 items("mnuWeatherData", 1,
                                       {{"Orvane weather sites", 30}, {"Design data for U.S. cities", 30},
                                        {"Design data for Canadian cities", 30}, {"Design data for other cities", 30}})));
        lookup.push_back(subMenu("mnuLookup", 2, "ASHRAE data", "mnuASHRAEdata",
                                 items("mnuASHRAEdata", 1,
                                       {{"CLTD values for sunlit walls", 31}, {"CLTD values for flat roofs", 31},
                                        {"CLTD values for glass surfaces", 31}, {"CLTD correction factors", 31},
                                        {"CLF values for glass surfaces", 31}, {"CLF values for lights", 31},
                                        {"CLF values for occupant loads", 31}, {"CLF values for equipment", 31},
                                        {"Maximum solar heat gain factors", 31}, {"Occupant heat gain factors", 31},
                                        {"Construction layer codes and data", 31}})));
        lookup.push_back(subMenu("mnuLookup", 3, "Solar calculations", "mnuSolar",
                                 items("mnuSolar", 1,
                                       {{"Latitude and longitude", 32}, {"Hour angle and equation of time", 32},
                                        {"Solar declination", 32}, {"Solar zenith, altitude, and azimuth", 32},
                                        {"Collector tilt, azimuth, and incidence angles", 32},
                                        {"Solar constant and clearness index", 32},
                                        {"Sunrise angle and total hours of sunlight", 32}, {"Day of year", 32}})));
        // This array alone starts at index 0, so Temperature is index 0 and Other is index 8.
        lookup.push_back(subMenu("mnuLookup", 4, "Conversion factors", "mnuConversions",
                                 items("mnuConversions", 0,
                                       {{"Temperature", 33}, {"Length, area, and volume", 33}, {"Force and pressure", 33},
                                        {"Flow and velocity", 33}, {"Energy and power", 33}, {"Weight and density", 33},
                                        {"Time and frequency", 33}, {"Electrical", 33}, {"Other", 33}})));
        for (auto& e : items("mnuLookup", 5, {{"Physical constants", 29}})) lookup.push_back(std::move(e));
        m.push_back(subMenu("mnuMain", 8, "Lookup", "mnuLookup", std::move(lookup)));
    }

    // No Window or Help item has a help id, so none of them is a screen command or gets a help
    // context.
    m.push_back(subMenu("mnuMain", 9, "Window", "mnuWindow",
                        items("mnuWindow", 1,
                              {{"Arrange horizontally", 0}, {"Arrange vertically", 0}, {"Cascade", 0}, {"Tile", 0},
                               {"-", 0}, {"Close", 0}, {"Close all", 0}, {"-", 0}, {"Next window", 0},
                               {"Previous window", 0}, {"-", 0}, {"Reset layout", 0}})));

    m.push_back(subMenu("mnuMain", 10, "Help", "mnuHelp", items("mnuHelp", 1, {{"Help contents", 0}, {"About Orvane", 0}})));
    return m;
}

// Visits entries depth-first, a sub-menu's own path before its children. For example: Lookup, then
// Lookup/Weather data, then Lookup/Weather data/Orvane weather sites. Separators are visited too,
// with paths ending in "/-", and are only excluded by the visitors' own tests.
void walk(const std::vector<MenuEntry>& entries, const QString& prefix,
          const std::function<void(const QString&, const MenuEntry&)>& visit) {
    for (const auto& e : entries) {
        QString path = prefix.isEmpty() ? e.caption : prefix + '/' + e.caption;
        visit(path, e);
        walk(e.items, path, visit);
    }
}

} // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid for the
// life of the program.
const std::vector<MenuEntry>& MainMenu() {
    static const std::vector<MenuEntry> menu = buildMenu();
    return menu;
}

QString TopLevelMnemonic(const QString& caption) {
    // Access keys chosen so that no two top-level menus share one.
    static const std::map<QString, QString> keys = {
        {"Orvane", "&Orvane"},       {"Loads", "&Loads"},         {"PLR", "&PLR"},
        {"Refrigerants", "&Refrigerants"}, {"Psychrometrics", "P&sychrometrics"}, {"Controls", "&Controls"},
        {"Illumination", "&Illumination"}, {"Economics", "&Economics"}, {"Lookup", "Loo&kup"},
        {"Window", "&Window"},       {"Help", "&Help"}};
    // PLR already takes P and Loads takes L, hence the s of Psychrometrics and the k of Lookup. A
    // caption missing from the map comes back unchanged, without an access key.
    auto it = keys.find(caption);
    return it == keys.end() ? caption : it->second;
}

int HelpContextOf(const QString& menuPath) {
    // Built once from the tree and keeping only screen commands, so sub-menus, separators and
    // zero-id items all fall through to 0. For example, "Loads/Define building" gives 4 and
    // "Refrigerants/Refrigerant/R22" gives 0.
    static const std::map<QString, int> ids = [] {
        std::map<QString, int> m;
        walk(MainMenu(), {}, [&](const QString& path, const MenuEntry& e) {
            if (e.OpensScreen()) m[path] = e.helpId;
        });
        return m;
    }();
    auto it = ids.find(menuPath);
    return it == ids.end() ? 0 : it->second;
}

std::vector<QString> ScreenCommandPaths() {
    // Recomputed on each call; walk order makes "Loads/Define building" the first path.
    std::vector<QString> out;
    walk(MainMenu(), {}, [&](const QString& path, const MenuEntry& e) {
        if (e.OpensScreen()) out.push_back(path);
    });
    return out;
}

QString RefrigerantMenuPath(const QString& name) {
    QString found;
    // The walk starts below the Refrigerant header with its path as prefix. R22 yields
    // "Refrigerants/Refrigerant/R22" and R32 yields "Refrigerants/Refrigerant/Current
    // refrigerants/R32". found stays empty when no item matches.
    walk(MainMenu()[3].items[0].items, QStringLiteral("Refrigerants/Refrigerant"), [&](const QString& path, const MenuEntry& e) {
        if (e.array == QLatin1String("mnuRefrigerant") && !e.IsSubMenu() && e.caption == name) found = path;
    });
    return found;
}

const std::vector<QString>& RefrigerantNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> n;
        // Only captions are needed, so the prefix is empty. Walk order gives the classic nine
        // first, then the current group, 22 names in all. The name at position i has
        // mnuRefrigerant index i+1; for example, R32 at position 9 has index 10.
        walk(MainMenu()[3].items[0].items, {}, [&](const QString&, const MenuEntry& e) {
            if (e.array == QLatin1String("mnuRefrigerant") && !e.IsSubMenu()) n.push_back(e.caption);
        });
        return n;
    }();
    return names;
}

} // namespace shell
