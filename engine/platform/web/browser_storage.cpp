#include "engine/platform/web/browser_storage.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The item's text as malloc'ed UTF-8; 0 when absent or unreadable, 1 when
// its UTF-8 form is over `limit` bytes (never copied into the heap then:
// a full quota of text would be many megabytes).
EM_JS(char*, tresses_storage_get, (const char* item, double limit), {
  var text = null;
  try {
    text = window.localStorage.getItem(UTF8ToString(item));
  } catch (e) {
    return 0;
  }
  if (text === null) return 0;
  // UTF-8 takes at least one byte per UTF-16 unit.
  if (text.length > limit) return 1;
  var size = lengthBytesUTF8(text);
  if (size > limit) return 1;
  var out = _malloc(size + 1);
  stringToUTF8(text, out, size + 1);
  return out;
});

EM_JS(int, tresses_storage_has, (const char* item), {
  try {
    return window.localStorage.getItem(UTF8ToString(item)) !== null ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, tresses_storage_copy, (const char* from, const char* to), {
  try {
    var text = window.localStorage.getItem(UTF8ToString(from));
    if (text === null) return 0;
    window.localStorage.setItem(UTF8ToString(to), text);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, tresses_storage_set, (const char* item, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

namespace eng {

StorageItem readStorageItem(const std::string& item, std::size_t limit) {
  char* text = tresses_storage_get(item.c_str(), static_cast<double>(limit));
  if (!text) return {};
  if (reinterpret_cast<std::uintptr_t>(text) == 1) return {.state = StorageItem::TooLarge};
  StorageItem out{.state = StorageItem::Read, .text = text};
  std::free(text);
  return out;
}

bool storageItemExists(const std::string& item) { return tresses_storage_has(item.c_str()) != 0; }

bool copyStorageItem(const std::string& from, const std::string& to) {
  return tresses_storage_copy(from.c_str(), to.c_str()) != 0;
}

bool writeStorageItem(const std::string& item, const std::string& text) {
  return tresses_storage_set(item.c_str(), text.c_str()) != 0;
}

}  // namespace eng
