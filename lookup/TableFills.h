// The reference tables of the Lookup menu, read from the reference database (gDatabase) and laid
// out in the units now in force (UseSIUnits, clsUnits).  Each function returns the finished sheet;
// the table windows copy it into their grid.
//
// Values stored in English units are converted for display: temperatures with Tconv and Toff,
// temperature differences (CLTDs, corrections, daily ranges, degree days) with Tconv alone.
// A table whose record count differs from the one its layout needs raises std::runtime_error
// before anything is laid out.
#pragma once
#include "lookup/TableSheet.h"

#include <string>

namespace lookup {

// Conversion factors of one category: 0 = temperature (TempConv: multiply, by, then add, to get),
// 1..8 = the OtherConv categories (multiply, by, to get).
Sheet ConversionTable(int category);

// Cooling load temperature differences (°F differences, shown × Tconv).
Sheet CLTDWallTable();        // 7 wall types × 8 orientations, hours 1..24
Sheet CLTDRoofTable();        // 13 roofs without and with a suspended ceiling
Sheet CLTDGlassTable();       // one row, the same for every orientation
Sheet CLTDCorrectionTable();  // 9 latitudes × 7 month keys × 6 orientations

// Cooling load factors (dimensionless).
Sheet GlassCLFTable();                 // 2 carpeting × 9 orientations × 3 room weights
Sheet LightsCLFTable();                // 5 durations × 4 'a' coefficients × 4 'b' classes
Sheet ScheduleCLFTable(int kind);      // 7 = occupants (PeopleCLF), 8 = equipment (EquipmentCLF)

Sheet MaxSHGFTable();                  // 17 latitudes × 12 months, × Rconv
Sheet OccupantHeatGainTable();         // 10 activities, sensible and latent, × Econv
Sheet LayerCodeTable();                // construction layers and their properties

// Design weather data: kind 2 = U.S. cities (usdesign), 3 = Canadian cities (cadesign).
Sheet DesignDataTable(int kind);
Sheet ForeignDesignDataTable();        // foreigndata: hemispheres shown as °N/°S and °E/°W

// The glass CLTD of hour 1..24, °F difference.
int GlassCLTD(int hour);

// Window captions of the tables whose caption carries the unit label now in force.
std::string CLTDWallCaption();
std::string CLTDRoofCaption();
std::string CLTDGlassCaption();
std::string CLTDCorrectionCaption();
std::string MaxSHGFCaption();

} // namespace lookup
