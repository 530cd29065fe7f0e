// The game's status, runner state, tag, hair colour and object names, declared once.
//
// The game keeps these as strings: the report prints them as they are, level
// files name piece kinds by their tag, and the status and states are
// TrackedStrings compared by value. Writing them through these names means a
// typo is a compile error rather than a comparison that is never true.
//
//     if (global::gameStatus() == status::play) ...
//     playerState = state::chairride;
//     if (other.object().compareTag(tag::Player)) ...
//     if (hairColor == colour::pink) ...
//     scene().find(objectName::MainCamera)
#pragma once

#include <string_view>

// global::gameStatus(): the phase of the whole game.
namespace status {
inline constexpr std::string_view cover = "cover";                // the cover is up, nobody runs
inline constexpr std::string_view play = "play";                  // the run
inline constexpr std::string_view towerprepare = "towerprepare";  // the runner comes up to the tower
inline constexpr std::string_view tower = "tower";                // hold to grow the tower's hair
inline constexpr std::string_view win = "win";
inline constexpr std::string_view die = "die";
}  // namespace status

// player::playerState and bot::playerState: what the runner is doing.
namespace state {
inline constexpr std::string_view idle = "idle";
inline constexpr std::string_view walk = "walk";
inline constexpr std::string_view twist = "twist";  // flying, spun by her hair
inline constexpr std::string_view chairprepare = "chairprepare";
inline constexpr std::string_view chair = "chair";
inline constexpr std::string_view chairride = "chairride";
inline constexpr std::string_view chairdrop = "chairdrop";
inline constexpr std::string_view chairfall = "chairfall";  // a rival tipped off its chair
inline constexpr std::string_view tower = "tower";
inline constexpr std::string_view finish = "finish";
inline constexpr std::string_view roll = "roll";
inline constexpr std::string_view win = "win";
inline constexpr std::string_view die = "die";
inline constexpr std::string_view stop = "stop";  // a rival at the final point
}  // namespace state

// eng::Object tags the runners and pieces react to.
namespace tag {
inline constexpr std::string_view Untagged = "Untagged";  // the engine's default: nothing reacts to it
inline constexpr std::string_view Player = "Player";  // the runner's trigger relay
inline constexpr std::string_view Bot = "Bot";        // a rival's trigger relay
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view Die = "Die";
inline constexpr std::string_view Inc = "Inc";
inline constexpr std::string_view IncBlue = "IncBlue";
inline constexpr std::string_view IncPink = "IncPink";
inline constexpr std::string_view IncGreen = "IncGreen";
inline constexpr std::string_view Dec = "Dec";
inline constexpr std::string_view Plus = "Plus";
inline constexpr std::string_view Scissors = "Scissors";
inline constexpr std::string_view Fly = "Fly";
inline constexpr std::string_view Chair = "Chair";
inline constexpr std::string_view ChairStop = "ChairStop";
inline constexpr std::string_view AccessoriesBox = "AccessoriesBox";
inline constexpr std::string_view FinishStart = "FinishStart";
inline constexpr std::string_view FinishMeter = "FinishMeter";
inline constexpr std::string_view HairTarget = "HairTarget";
inline constexpr std::string_view PlatformBlue = "PlatformBlue";
inline constexpr std::string_view PlatformPink = "PlatformPink";
inline constexpr std::string_view PlatformGreen = "PlatformGreen";
inline constexpr std::string_view PlatformBlonde = "PlatformBlonde";
inline constexpr std::string_view HairElement = "HairElement";
inline constexpr std::string_view Accessories = "Accessories";
inline constexpr std::string_view Accessories1 = "Accessories1";
inline constexpr std::string_view Accessories2 = "Accessories2";
inline constexpr std::string_view Accessories3 = "Accessories3";
}  // namespace tag

// A runner's hairColor: what the colour gates paint and the platforms ask for.
namespace colour {
inline constexpr std::string_view blue = "blue";
inline constexpr std::string_view pink = "pink";
inline constexpr std::string_view green = "green";
inline constexpr std::string_view blonde = "blonde";
inline constexpr std::string_view rivalStart = "default";  // a rival's own colour before any gate
}  // namespace colour

// Objects the game finds by name.
namespace objectName {
inline constexpr std::string_view MainCamera = "Main Camera";  // the camera, with the game controller
inline constexpr std::string_view CameraSubPivot = "CameraSubPivot";
inline constexpr std::string_view PlayerPivot = "PlayerPivot";  // the runner
inline constexpr std::string_view LevelManager = "LevelManager";
inline constexpr std::string_view Canvas = "Canvas";  // the HUD
inline constexpr std::string_view FinalPoint = "FinalPoint";  // where a level's race ends
inline constexpr std::string_view FinishTower = "FinishTower";
}  // namespace objectName
