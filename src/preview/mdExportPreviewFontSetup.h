#pragma once

#include <string>

namespace qv {

class PreviewGrid;

/// The preview's font size for a bill font size: nine tenths, rounded to
/// the nearest whole number, a half to the even neighbour.
int PreviewFontSize(long billFontSize);

/// Sets the preview font's name and size from the preferences' bill font
/// (the preferences' defaults when none are loaded).
void PreviewFontSetup(PreviewGrid& grid);

}  // namespace qv
