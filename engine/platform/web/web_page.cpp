/*
 * Passes text between C++ and the page's JavaScript as UTF-8 pointers. Messages and the
 * first-frame signal go out through small JavaScript bodies that call a window hook if it is a
 * function. Calls from the page come back by index: each exposed name gets a Module wrapper that
 * remembers its position in one shared list, which only grows, so earlier indexes stay valid.
 */
#include "engine/platform/web/web_page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

EM_JS(void, tresses_page_error, (const char* text), {
  var message = UTF8ToString(text);
  console.error(message);
  if (typeof window.tressesShowError === "function") window.tressesShowError(message);
});

EM_JS(void, tresses_page_notice, (const char* text), {
  var message = UTF8ToString(text);
  console.warn(message);
  if (typeof window.tressesShowNotice === "function") window.tressesShowNotice(message);
});

EM_JS(void, tresses_page_first_frame, (), {
  if (typeof window.tressesFirstFrame === "function") window.tressesFirstFrame();
});

EM_JS(void, tresses_page_expose, (const char* name, int index), {
  Module[UTF8ToString(name)] = function(arg) {
    var text = arg === undefined ? "" : String(arg);
    // lengthBytesUTF8 leaves out the terminator, hence the extra byte: "é" needs 2 + 1 = 3.
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    // The finally block frees the argument even when JSON.parse throws on malformed text.
    try {
      return JSON.parse(UTF8ToString(_tresses_page_call(index, p)));
    } finally {
      _free(p);
    }
  };
});

EM_JS(char*, tresses_page_parameter, (const char* name), {
  var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});

namespace {
std::vector<std::function<std::string(const std::string&)>>& exposed() {
  static std::vector<std::function<std::string(const std::string&)>> functions;
  return functions;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* tresses_page_call(int index, const char* arg) {
  static std::string text;  // valid until the next call; the caller copies it at once
  const auto& functions = exposed();
  // An index outside the list yields "null", which the wrapper parses to a JavaScript null.
  text = index >= 0 && static_cast<std::size_t>(index) < functions.size() ? functions[index](arg) : "null";
  return text.c_str();
}

namespace eng {

// A string_view may lack a terminator; the temporary string adds one and lives until the call
// returns.
void showPageError(std::string_view text) { tresses_page_error(std::string(text).c_str()); }

void showPageNotice(std::string_view text) { tresses_page_notice(std::string(text).c_str()); }

void notifyFirstFrame() { tresses_page_first_frame(); }

void exposeFunction(const std::string& name, std::function<std::string(const std::string& arg)> fn) {
  exposed().push_back(std::move(fn));
  // Exposing a name again repoints Module[name] to the new index; the older function stays in the
  // list.
  tresses_page_expose(name.c_str(), static_cast<int>(exposed().size() - 1));
}

// An absent parameter gives nullopt, while "?seed=" gives an empty string. The JavaScript side
// allocates the buffer, and it is freed here once copied.
std::optional<std::string> pageParameter(const std::string& name) {
  char* value = tresses_page_parameter(name.c_str());
  if (!value) return std::nullopt;
  std::string out(value);
  std::free(value);
  return out;
}

}  // namespace eng
