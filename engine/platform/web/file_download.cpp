/*
 * Wraps the text in a Blob and clicks a temporary link to it, logging any exception instead of
 * passing it on.
 */
#include "engine/platform/web/file_download.h"

#include <emscripten/emscripten.h>

EM_JS(void, tresses_offer_download, (const char* name, const char* text, int length), {
  try {
    // slice copies the bytes out of the WebAssembly heap, so the Blob does not depend on the
    // caller's string staying alive.
    var blob = new Blob([HEAPU8.slice(text, text + length)], {type : "text/plain"});
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  } catch (e) {
    console.log("tresses: the download could not start: " + e);
  }
});

namespace eng {

void offerDownload(const std::string& fileName, const std::string& text) {
  tresses_offer_download(fileName.c_str(), text.data(), static_cast<int>(text.size()));
}

}  // namespace eng
