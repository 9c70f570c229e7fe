#pragma once

namespace qv {

/// True when the program can write Word documents: the "Templates" folder
/// beside it holds every template, and each opens as a Word document.
bool WordInstalled();

}  // namespace qv
