// The web's file cache: files written under kFileCacheDir outlive the visit.
//
// file_cache.js (linked with --pre-js) mounts the folder on IndexedDB
// (emscripten's IDBFS) and reads back what earlier visits stored before
// main() runs. persistFileCache() stores the folder as it is now, in the
// background. Where IndexedDB is unavailable (some private modes, blocked
// site data) the folder still works for this visit and simply starts empty
// the next time, so nothing depends on it but speed.
//
//     eng::writeFontData(std::string(eng::kFileCacheDir) + "/font.font", baked);
//     eng::persistFileCache();
#pragma once

namespace eng {

inline constexpr const char* kFileCacheDir = "/cache";

void persistFileCache();

}  // namespace eng
