// Browser storage: localStorage items as std::string, failures as values.
//
// localStorage throws in private modes, on a full quota or when the user
// blocks site data; these calls catch that and report it, so callers
// decide whether it matters. Shared by the settings store and the
// analytics log of the web front end.
#pragma once

#include <optional>
#include <string>

namespace eng {

// The item's text; nullopt when absent or when storage cannot be read.
std::optional<std::string> readStorageItem(const std::string& item);
// False when the browser refused to store it.
bool writeStorageItem(const std::string& item, const std::string& text);

}  // namespace eng
