// sites: the weather sites with the ids --site takes.
#include "calc/CalcSites.h"

#include "calc/CalcCommon.h"
#include "climate/clsWeatherSite.h"
#include "core/DataError.h"
#include "core/Database.h"
#include "core/Format.h"
#include "core/Units.h"

#include <cctype>
#include <vector>

namespace calc {

namespace {

// Lowers each byte for case-blind name matching; the unsigned char cast keeps bytes above 127
// valid for std::tolower.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The ids of the sites, in id order.
std::vector<int16_t> SiteIds(Context& ctx) {
    std::vector<int16_t> ids;
    // ORDER BY gives the id order that the table and the name search both follow.
    auto rs = ctx.Database().OpenRecordset("SELECT SiteID FROM WeatherSites ORDER BY SiteID");
    for (; !rs.EOFReached(); rs.MoveNext()) ids.push_back(rs.Field(0).AsInt16());
    return ids;
}

void RunSites(Context& ctx, const Args& args, Output& out) {
    // The sites command takes no positional arguments.
    args.ExpectPositional(0, 0, "no arguments");
    // Only the altitude is converted through these units; latitude, longitude and time zone are
    // shown as stored.
    const clsUnits u;
    Table t;
    t.title = "Weather sites";
    t.AddColumn("Id");
    t.AddColumn("Site");
    t.AddColumn("Latitude", "degrees N");
    t.AddColumn("Longitude", "degrees W");
    t.AddColumn("Altitude", u.Lunits());
    t.AddColumn("Time zone", "hours from UTC");
    // One site object is reused, and each read overwrites it before its row is built.
    clsWeatherSite site;
    for (int16_t id : SiteIds(ctx)) {
        // Bins are not read because the table needs only each site's header fields.
        ReadSite(ctx, site, id, false);
        t.AddRow({Num(std::to_string(id)), Text(site.Site_name()), Num(core::Format(site.Latitude(), "0.00")),
                  Num(core::Format(site.Longitude(), "0.00")), Num(core::Format(site.Altitude() * u.Lconv(), "0")),
                  Num(core::Format(site.TimeZone(), "0.0"))});
    }
    out.Add(std::move(t));
}

constexpr const char* kHelp =
    "Usage: orvane-calc [--si] [--csv|--json] sites\n"
    "The weather sites of the reference database with their ids, position, altitude and time\n"
    "zone.  --site takes an id, a full name or the start of one name (\"Boston\").\n";

} // namespace

void ReadSite(Context& ctx, clsWeatherSite& site, int16_t id, bool withBins) {
    ctx.Database();
    try {
        site.Read_Weather_Data_From_File(id, withBins);
    } catch (const core::DataError& e) {
        // A data fault is reported with the site id and the environment exit status.
        throw CalcError(kExitEnvironment, std::string("the weather data of site ") + std::to_string(id) + " are damaged: " + e.what());
    }
}

int16_t ResolveSite(Context& ctx, const std::string& text) {
    const std::vector<int16_t> ids = SiteIds(ctx);
    // A leading digit means an id, which must lie in 1 to the number of sites; anything else is
    // searched as a name.
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
        const int id = ParseInteger(text, "--site", 1, static_cast<int>(ids.size()));
        return static_cast<int16_t>(id);
    }
    const std::string wanted = Lower(text);
    clsWeatherSite site;
    std::vector<int16_t> starts;
    for (int16_t id : ids) {
        ReadSite(ctx, site, id, false);
        const std::string name = Lower(site.Site_name());
        // An exact full name returns at once, even when it is also the start of other names.
        if (name == wanted) return id;
        // An empty text collects no prefix matches, so it always ends in the "no site" message.
        if (!wanted.empty() && name.compare(0, wanted.size(), wanted) == 0) starts.push_back(id);
    }
    // A prefix is accepted only when it fits exactly one site: "bos" with a single Boston gives
    // that id, while two matches give "more than one site".
    if (starts.size() == 1) return starts.front();
    UsageError("--site '" + text + "' names " + (starts.empty() ? std::string("no site") : std::string("more than one site")) +
               " (an id 1 to " + std::to_string(ids.size()) + " or a name; orvane-calc sites lists them)");
}

// The sites command declares no options and no help tail.
Command SitesCommand() { return {"sites", "the weather sites and their ids (for --site)", kHelp, {}, RunSites}; }

} // namespace calc
