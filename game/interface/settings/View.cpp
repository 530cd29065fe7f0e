/*
 * Runs a panel's fades as a small state machine. Show() and Hide() go through transitionTo(),
 * which records the direction, start time and length; update() then moves the alpha each frame
 * until the fade ends and setGroup() fixes the final state.
 */
#include "game/interface/settings/View.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

void View::Init() {
  m_Group = getComponent<eng::CanvasGroup>();
  if (!m_Group) m_Group = &object().addComponent<eng::CanvasGroup>();
  m_Visible = false;
  setGroup(0.0f, false);
}

void View::Show() {
  transitionTo(true);
  OnShow.invoke();
}

// Hiding a panel that is already hidden starts no fade, yet OnHide still fires.
void View::Hide() {
  if (m_Visible) transitionTo(false);
  OnHide.invoke();
}

void View::transitionTo(bool visible) {
  m_Visible = visible;
  m_StartTime = time().realtimeSinceStartup;
  m_InTransition = true;
  m_Duration = visible ? m_FadeInDuration : m_FadeOutDuration;
  if (eng::CanvasGroup* g = m_Group.get()) g->interactable = g->blocksRaycasts = false;
}

void View::update() {
  if (!m_InTransition) return;
  // A zero-length fade ends at once instead of dividing by zero.
  const double elapsed = time().realtimeSinceStartup - m_StartTime;
  const float t = m_Duration > 0.0f ? static_cast<float>(elapsed / m_Duration) : 1.0f;
  if (t < 1.0f) {
    // A quarter of the way through, alpha is 0.25 when showing and 0.75 when hiding.
    if (eng::CanvasGroup* g = m_Group.get()) g->setAlpha(m_Visible ? t : 1.0f - t);
    return;
  }
  // Cleared before the event, so a listener that calls Show() or Hide() starts a new fade that is
  // not cancelled here.
  m_InTransition = false;
  setGroup(m_Visible ? 1.0f : 0.0f, m_Visible);
  OnTransitionFinished.invoke();
}

void View::setGroup(float alpha, bool live) {
  eng::CanvasGroup* g = m_Group.get();
  if (!g) return;
  g->setAlpha(alpha);
  g->interactable = g->blocksRaycasts = live;
}
