#pragma once

#include <string>

namespace qv {

/// The maker's addresses that the program shows and opens, as settings of
/// the program ("ciSuggestionURL", "ciSupportEmail", "ciWebsite"), read
/// from the settings store under the program's "Company Info" key; a value
/// that is not set gives the program's neutral default.
std::string CompanyInfo(const std::string& name);

/// The settings key of a value.
std::string CompanyInfoKey(const std::string& name);

}  // namespace qv
