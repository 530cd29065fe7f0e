// Browser storage: localStorage items as std::string, failures as values.
//
// localStorage throws in private modes, on a full quota or when the user
// blocks site data; these calls catch that and report it, so callers
// decide whether it matters. Shared by the settings store and the
// analytics log of the web front end.
//
//     const eng::StorageItem item = eng::readStorageItem("tresses.settings", 1 << 20);
//     if (item.state == eng::StorageItem::TooLarge) ...
#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace eng {

struct StorageItem {
  // Absent: never stored (or storage cannot be read). TooLarge: its UTF-8
  // text is over the limit asked for; the text is left in the browser.
  enum State { Absent, Read, TooLarge } state = Absent;
  std::string text;
};

StorageItem readStorageItem(const std::string& item,
                            std::size_t limit = std::numeric_limits<std::size_t>::max());
bool storageItemExists(const std::string& item);
// Copies an item's text within the browser, whatever its size; false when
// `from` is absent or the browser refused to store the copy.
bool copyStorageItem(const std::string& from, const std::string& to);
// False when the browser refused to store it.
bool writeStorageItem(const std::string& item, const std::string& text);

}  // namespace eng
