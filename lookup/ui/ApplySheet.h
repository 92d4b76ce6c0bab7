// Copies a lookup table (lookup::Sheet) into a grid: shape, texts, colours, sizes, alignment and
// merging, replacing whatever the grid showed before.
#pragma once

namespace lookup { class Sheet; }
namespace ui { class Grid; }

namespace lookupui {

// The grid is hidden from painting while it is rebuilt.  Afterwards a column too narrow for a
// single (unmerged) cell's text is widened, and a header row too low for its wrapped text is made
// higher, so nothing the table shows is cut off at the grid's own font.
void ApplySheet(const lookup::Sheet& sheet, ui::Grid& grid);

} // namespace lookupui
