#include "engine/platform/web/file_cache.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, tresses_persist_file_cache, (), {
  // Only where file_cache.js mounted /cache on IndexedDB and read it back.
  if (!Module['fileCacheKept']) return;
  FS.syncfs(false, function (err) {
    if (err) console.log('the file cache was not stored: ' + err);
  });
});

}  // namespace

namespace eng {

void persistFileCache() { tresses_persist_file_cache(); }

}  // namespace eng
