// View: a panel that fades in and out through the canvas group on its object.
//
// Init() (at creation) starts it hidden: alpha 0, not interactable, not
// blocking touches. Show() and Hide() start a fade of m_FadeInDuration /
// m_FadeOutDuration seconds; during a fade the panel takes no input, and
// only a finished fade in makes it interactable and blocking again. Fades
// run on real time since start, so they finish while the game's time scale
// is 0. Events: OnShow and OnHide when a show or hide begins,
// OnTransitionFinished when a fade ends.
//
//     view.OnTransitionFinished.addListener([] { ... });
//     view.Show();
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace eng {
class CanvasGroup;
}

class View : public eng::Component {
 public:
  eng::UiEvent<> OnHide;
  eng::UiEvent<> OnShow;
  eng::UiEvent<> OnTransitionFinished;

  float m_FadeInDuration = 0.3f;
  float m_FadeOutDuration = 0.3f;
  eng::Ref<eng::CanvasGroup> m_Group;
  bool m_Visible = false;
  double m_StartTime = 0.0;
  float m_Duration = 0.0f;
  bool m_InTransition = false;

  bool visible() const { return m_Visible; }
  bool inTransition() const { return m_InTransition; }

  virtual void Init();
  virtual void Show();
  virtual void Hide();

  void awake() override { Init(); }
  void update() override;

 private:
  void transitionTo(bool visible);
  void setGroup(float alpha, bool live);
};
