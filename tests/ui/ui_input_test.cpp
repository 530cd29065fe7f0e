#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

class UiInputTest : public UiFixture {
 protected:
  // A 300 x 200 button centred at `at` (canvas units from the canvas centre).
  Button& button(const std::string& name, vec2 at = {0, 0}, Object* parent = nullptr) {
    Object& o = element(name, {.position = at, .size = {300, 200}}, parent);
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>();
    b.onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }

  std::vector<std::string> clicks;
};

const vec2 kCentre{540, 960};

TEST_F(UiInputTest, TheTopmostElementTakesTheTouch) {
  Button& under = button("Under");
  Button& over = button("Over");  // a later sibling draws on top
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &over);

  // A child draws over its parent, even when the parent comes later.
  Button& parent = button("Parent", {0, 0});
  Object& childObject = element("Child", {.size = {100, 100}}, &parent.object());
  childObject.addComponent<Image>();
  auto& child = childObject.addComponent<Button>();
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &child);
  // Off the child but on the parent: the parent.
  EXPECT_EQ(ui.selectableAt(scene, kCentre + vec2(120, 0)), &parent);

  // A canvas with a higher sort order is on top of everything here.
  Object& popup = scene.create("Popup");
  popup.addComponent<Canvas>().sortOrder = 10;
  Button& top = button("Top", {0, 0}, &popup);
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &top);
  popup.setActive(false);  // inactive objects are neither drawn nor hit
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &child);
  (void)under;
}

TEST_F(UiInputTest, ALabelOnAButtonPassesTheTouchToIt) {
  Button& b = button("Play");
  Object& label = element("Label", {.size = {300, 200}}, &b.object());
  label.addComponent<Text>("PLAY");
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &b);
  label.getComponent<Text>()->raycastTarget = true;  // still inside the button
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &b);
}

TEST_F(UiInputTest, CanvasGroupsGateHits) {
  Button& below = button("Below");
  Object& panel = element("Panel", {.size = {600, 600}});
  panel.addComponent<Image>();
  auto& group = panel.addComponent<CanvasGroup>();
  Button& inPanel = button("InPanel", {0, 0}, &panel);
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &inPanel);

  // Not interactable, still blocking: the panel covers the button below.
  group.interactable = false;
  EXPECT_EQ(ui.selectableAt(scene, kCentre), nullptr);
  EXPECT_FALSE(inPanel.isInteractable());
  // Not blocking: touches fall through to the button below.
  group.blocksRaycasts = false;
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &below);
  // Invisible: not hit either, whatever its flags.
  group.interactable = group.blocksRaycasts = true;
  group.setAlpha(0.0f);
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &below);
  // A disabled group has no effect.
  group.setEnabled(false);
  EXPECT_EQ(ui.selectableAt(scene, kCentre), &inPanel);
}

TEST_F(UiInputTest, ATouchThatBeginsOnAButtonIsClaimedAndClicksOnReleaseInside) {
  Button& b = button("Retry");

  input.touchDown(3, kCentre);
  frame();
  EXPECT_TRUE(input.isClaimed(3));
  EXPECT_TRUE(b.isPressed());
  EXPECT_TRUE(clicks.empty());  // nothing before the release
  input.touchMove(3, kCentre + vec2(100, 50));
  frame();
  EXPECT_TRUE(b.isPressed());
  input.touchUp(3, kCentre + vec2(100, 50));
  frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Retry"});
  EXPECT_FALSE(b.isPressed());

  // Dragged off before the release: no click, though the finger stays the UI's.
  input.touchDown(4, kCentre);
  frame();
  input.touchMove(4, kCentre + vec2(400, 0));
  frame();
  EXPECT_TRUE(input.isClaimed(4));
  EXPECT_FALSE(b.isPressed());
  input.touchUp(4, kCentre + vec2(400, 0));
  frame();
  EXPECT_EQ(clicks.size(), 1u);

  // A touch that begins elsewhere and slides onto the button is the game's.
  input.touchDown(5, {100, 100});
  frame();
  input.touchMove(5, kCentre);
  frame();
  EXPECT_FALSE(input.isClaimed(5));
  input.touchUp(5, kCentre);
  frame();
  EXPECT_EQ(clicks.size(), 1u);

  // Cancelled touches and buttons locked during the press do not click.
  input.touchDown(6, kCentre);
  frame();
  input.touchCancel(6);
  frame();
  input.touchDown(7, kCentre);
  frame();
  b.interactable = false;
  input.touchUp(7, kCentre);
  frame();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiInputTest, AButtonDestroyedDuringThePressIsForgotten) {
  Button& b = button("Next");
  input.touchDown(0, kCentre);
  frame();
  scene.destroy(b.object());
  scene.flushDestroyed();
  input.touchUp(0, kCentre);
  frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputTest, PressByNameClicksTheActiveInteractableElement) {
  Button& hidden = button("Retry");
  hidden.object().setActive(false);
  Button& shown = button("Retry");
  (void)shown;
  EXPECT_TRUE(ui.press(scene, "Retry"));
  EXPECT_EQ(clicks, std::vector<std::string>{"Retry"});
  EXPECT_EQ(clicks.size(), 1u);

  EXPECT_FALSE(ui.press(scene, "Nothing"));
  Object& label = element("Label", {});
  label.addComponent<Text>("not a button");
  EXPECT_FALSE(ui.press(scene, "Label"));
  shown.interactable = false;
  EXPECT_FALSE(ui.press(scene, "Retry"));
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiInputTest, TogglesFlipOnTapsAndNotifyOnlyWhenAsked) {
  Object& row = element("Haptics", {.size = {300, 200}});
  row.addComponent<Image>();
  auto& toggle = row.addComponent<Toggle>();
  Object& check = element("Check", {.size = {80, 80}}, &row);
  toggle.setGraphic(&check.addComponent<Image>());
  std::vector<bool> heard;
  toggle.onValueChanged.addListener([&](bool on) { heard.push_back(on); });

  ASSERT_TRUE(toggle.isOn());
  toggle.setIsOn(false, /*notify=*/false);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.getComponent<Image>()->enabled());
  EXPECT_TRUE(heard.empty());
  toggle.setIsOn(false);  // no change, no call
  EXPECT_TRUE(heard.empty());

  tap(kCentre, kCentre);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.getComponent<Image>()->enabled());
  EXPECT_TRUE(ui.press(scene, "Haptics"));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace eng::test
