// File download from the page: hands a text to the browser as a file the
// player saves (a Blob behind a temporary link), for example the session's
// input recording. Needs a user gesture on some browsers: call it from a
// button's click.
//
//     eng::offerDownload("tresses-replay.txt", text);
#pragma once

#include <string>

namespace eng {

void offerDownload(const std::string& fileName, const std::string& text);

}  // namespace eng
