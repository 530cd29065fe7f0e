// The page around the game: what the C++ side tells the HTML shell
// (app/web/index.html) and what it offers to scripts on the page.
//
//   showPageError(text)      replaces the loading indicator with a message
//                            (no WebGL2, unusable level data, a failed start)
//   showPageNotice(text)     one line in the shell's small notice area over
//                            the game, which plays on (a bad page parameter,
//                            storage that refuses to keep progress)
//   notifyFirstFrame()       the first frame is on screen: the shell hides
//                            the loading indicator and notes the time
//   exposeFunction(name, fn) Module[name](arg) calls fn(arg as a string) and
//                            returns its JSON text parsed (the report, where
//                            an element is), for tests and the console
//   pageParameter(name)      a parameter of the page's URL (?seed=7)
// Hooks the shell does not define are skipped, so the game runs on a bare
// page too.
//
//     eng::exposeFunction("tresses_report", [&](const std::string&) { return engine.report().dump(); });
//     // on the page: Module.tresses_report().gameStatus
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

void showPageError(std::string_view text);
void showPageNotice(std::string_view text);
void notifyFirstFrame();
// `fn` must return JSON text and stay callable for the life of the page.
void exposeFunction(const std::string& name, std::function<std::string(const std::string& arg)> fn);
std::optional<std::string> pageParameter(const std::string& name);

}  // namespace eng
