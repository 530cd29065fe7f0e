#include "game/interface/settings/PopUpSettings.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

eng::Ref<PopUpSettings> PopUpSettings::instance_;
eng::Scene* PopUpSettings::scene_ = nullptr;

PopUpSettings* PopUpSettings::Instance() {
  if (!instance_ && scene_) instance_ = scene_->findComponent<PopUpSettings>();
  return instance_.get();
}

void PopUpSettings::awake() {
  View::awake();
  PopUpSettings* current = instance_.get();
  if (!current) {
    instance_ = this;
    scene_ = &scene();
  } else if (current != this) {
    eng::logLine("A second PopUpSettings was created; the first one stays the settings popup");
  }
}

void PopUpSettings::onDestroy() {
  if (instance_.get() == this || (!instance_ && scene_ == &scene())) {
    instance_.reset();
    scene_ = nullptr;
  }
}

void PopUpSettings::Show() {
  View::Show();
  scene().time().timeScale = 0.0f;
}

void PopUpSettings::Hide() {
  View::Hide();
  scene().time().timeScale = 1.0f;
}
