// Internal to the HUD canvas builder: the pieces each part of the layout
// hands back for wiring into `ui`.
#pragma once

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace hud {

struct RunHud {
  eng::Object* levelNum = nullptr;
  eng::Object* progressBar = nullptr;
  eng::Object* currentLevel = nullptr;
  eng::Object* nextLevel = nullptr;
  eng::Object* coinsValue = nullptr;
  eng::Object* placeNum = nullptr;
  eng::Object* placeEnding = nullptr;
  eng::Object* smile = nullptr;
  eng::Object* flyTutor = nullptr;
  eng::Object* finishTutor = nullptr;
  eng::Object* dragTutor = nullptr;
  eng::Object* colorTutor = nullptr;
  eng::Object* addedPoints = nullptr;
};

struct EndScreens {
  eng::Button* next = nullptr;
  eng::Button* retry = nullptr;
  eng::Object* failText = nullptr;
};

// The in-run HUD under "Hud".
RunHud buildRunHud(eng::Object& canvas);
// The start cover under "Cover".
void buildCover(eng::Object& canvas);
// The win and lose screens under "Screens", hidden.
EndScreens buildEndScreens(eng::Object& canvas);
// The win confetti "WinFx".
eng::Object& buildConfetti(eng::Object& canvas);

}  // namespace hud
