/*
 * Bridges C++ strings to localStorage through two small JavaScript functions. Exceptions are
 * caught on the JavaScript side and come back as 0, which the C++ wrappers turn into nullopt or
 * false.
 */
#include "engine/platform/web/browser_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// Returns a malloc'ed UTF-8 copy of the item, or 0 when absent/unreadable.
EM_JS(char*, tresses_storage_get, (const char* item), {
  var text = null;
  try {
    text = window.localStorage.getItem(UTF8ToString(item));
  } catch (e) {
    return 0;
  }
  if (text === null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(int, tresses_storage_set, (const char* item, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace eng {

std::optional<std::string> readStorageItem(const std::string& item) {
  char* text = tresses_storage_get(item.c_str());
  if (!text) return std::nullopt;
  std::string out(text);
  // The JavaScript side allocated this buffer with _malloc, so it is released with free once
  // copied. An empty item still yields a buffer, which keeps it distinct from an absent one.
  std::free(text);
  return out;
}

bool writeStorageItem(const std::string& item, const std::string& text) {
  return tresses_storage_set(item.c_str(), text.c_str()) != 0;
}

}  // namespace eng
