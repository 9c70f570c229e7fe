#pragma once

#include <string>

namespace qv {

class clsPROPart;

/// The caption of a part: "Part n : description" when its bill numbers
/// its parts ("Part n" alone without a description), else the description;
/// followed by " (section - work type)" when the budget section is asked for
/// and the part names one.
std::string GetPartDescription(const clsPROPart& part, bool withBudgetSection);

}  // namespace qv
