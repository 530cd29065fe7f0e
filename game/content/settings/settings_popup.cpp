/*
 * Builds the settings popup as one object tree, handed out as a function that is run when the
 * canvas is instantiated. The row helpers share entry(), which places a captioned row by its
 * index; each helper then adds its control and the handler component that does the work. The code
 * here only lays out and wires: it reads and writes no setting itself. buildCanvas() puts the
 * pieces together from back to front and ties the touch blocker to the popup's show and hide
 * events.
 */
#include "game/content/settings/settings_popup.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/content/hud/canvas_orientation.h"
#include "game/content/hud/larger_text.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/rivals/RivalsToggle.h"
#include "game/content/settings/ColourSymbolsToggle.h"
#include "game/content/settings/VolumeRow.h"
#include "game/content/settings/settings_widgets.h"
#include "game/interface/settings/CloseSettingsButton.h"
#include "game/interface/settings/ComfortSettings.h"
#include "game/interface/settings/ComfortToggle.h"
#include "game/interface/settings/HapticToggle.h"
#include "game/interface/settings/ListElement.h"
#include "game/interface/settings/ListSubElement.h"
#include "game/interface/settings/MainSettingsColor.h"
#include "game/interface/settings/PopUpSettings.h"
#include "game/interface/settings/ReplayButton.h"
#include "game/interface/settings/SecondarySettingsColor.h"
#include "game/interface/settings/SettingsList.h"
#include "game/interface/settings/SoundToggle.h"
#include "game/interface/settings/WithdrawConsentButton.h"

namespace settings {

namespace {

namespace s = hud::style;
using hud::Place;

// Must equal the number of entries built in buildCanvas(), whose indices run from 0 to kRows - 1.
// The list and panel heights come from it, so a new row needs this raised as well.
constexpr int kRows = 11;
// The list's width plus a margin on both sides: 760 + 2 * 60 = 880. Change the three together.
constexpr float kPanelWidth = 880.0f;
constexpr float kListWidth = 760.0f;
// Taken from SettingsList, so the places set here and the height from heightFor() use the same
// measures.
constexpr float kRowHeight = SettingsList::kRowHeight;
constexpr float kRowGap = SettingsList::kRowGap;
constexpr float kMargin = 60.0f;

// One list entry: the ListElement, its visible row (ListSubElement) in the
// theme's secondary colour and the row's caption. Returns the row.
eng::Object& entry(eng::Object& list, const char* name, int index, const char* caption) {
  // The first band belongs to the title, so entry 0 starts one row and one gap down, and entry 10
  // starts eleven of them down.
  const float top = kRowHeight + kRowGap + static_cast<float>(index) * (kRowHeight + kRowGap);
  eng::Object& element = hud::element(list, name, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                   .position = {0, -top}, .size = {kListWidth, kRowHeight}});
  element.addComponent<ListElement>();
  // A corner radius of half the height gives the row fully round ends.
  eng::Image& row = hud::panel(element, "Row", {.size = {kListWidth, kRowHeight}}, s::kPink, kRowHeight / 2);
  // Leaves touches to the controls that the helpers put on the row.
  row.raycastTarget = false;
  row.object().addComponent<ListSubElement>();
  row.object().addComponent<SecondarySettingsColor>();
  hud::label(row.object(), std::string(name) + "Caption", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {50, 0},
                                       .size = {480, kRowHeight}},
             caption, s::kBodySize, eng::TextAlign::Left);
  return row.object();
}

// The handler goes on the toggle's own object, next to the eng::Toggle, and not on the row. It is
// returned so that a caller can set its fields, as comfortRow() does.
template <class Handler>
Handler& toggleRow(eng::Object& list, const char* entryName, int index, const char* caption, const char* toggleName) {
  eng::Object& row = entry(list, entryName, index, caption);
  return rowCheckBox(row, toggleName, 84, 24).object().addComponent<Handler>();
}

// `key` and `read` must belong to the same setting: `key` names it for the row, and `read` is the
// comfort function that gives its present value for a scene.
void comfortRow(eng::Object& list, const char* entryName, int index, const char* caption, const char* toggleName,
                const char* key, bool (*read)(const eng::Scene&)) {
  ComfortToggle& row = toggleRow<ComfortToggle>(list, entryName, index, caption, toggleName);
  row.key = key;
  row.read = read;
}

// The handler shares the object `buttonName` with the eng::Button. That object is made after the
// arrow, so it lies over the whole row, arrow included.
template <class Handler>
void buttonRow(eng::Object& list, const char* entryName, int index, const char* caption, const char* buttonName) {
  eng::Object& row = entry(list, entryName, index, caption);
  hud::icon(row, "Arrow", {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .position = {-40, 0}, .size = {64, 64}},
            eng::ImageShape::Arrow);
  // The whole row is the button: a clear face over it takes the touch and
  // the row itself shows the pressed tint.
  eng::Object& hit = hud::stretched(row, buttonName);
  hit.addComponent<eng::Image>().setColor({1, 1, 1, 0});
  auto& button = hit.addComponent<eng::Button>();
  button.targetGraphic = row.getComponent<eng::Image>();
  hit.addComponent<Handler>();
}

// A volume: its bar between "-" and "+" buttons (`name`Down, `name`Up), each a full finger's size.
void volumeRow(eng::Object& list, const std::string& name, int index, const char* caption, const char* key) {
  eng::Object& row = entry(list, name.c_str(), index, caption);
  // Measured from the row's right edge, the "+" button covers 8 to 144, the bar 152 to 262 and the
  // "-" button 270 to 406, with 8 units between neighbours. Widening one part means moving those
  // to its left.
  eng::Object& track = hud::element(row, name + "Bar", {.anchor = {1, 0.5f}, .pivot = {1, 0.5f},
                                                        .position = {-152, 0}, .size = {110, 28}});
  hud::panel(track, "Track", {.size = {110, 28}}, s::kTrack, 14).raycastTarget = false;
  // The empty place does not matter, because the fill is stretched to the track below and then
  // handed to the slider as its fill rect.
  eng::Image& fill = hud::panel(track, "Fill", {}, s::kWhite, 14);
  fill.raycastTarget = false;
  fill.getComponent<eng::RectTransform>()->stretchToParent();
  auto& bar = track.addComponent<eng::Slider>();
  bar.setFillRect(fill.getComponent<eng::RectTransform>());
  auto& volume = row.addComponent<VolumeRow>();
  volume.key = key;
  volume.bar = &bar;
  // The click listeners share this Ref, so a click after the row is gone finds null and does
  // nothing.
  const eng::Ref<VolumeRow> self = &volume;
  const struct {
    const char* suffix;
    const char* sign;
    float x;
    // `suffix` completes the object's name: "Music" gives "MusicDown" and "MusicUp". The steps are
    // signed, so both buttons can call the same VolumeRow::step(), with -10 and 10.
    int step;
  } buttons[] = {{"Down", "-", -270, -VolumeRow::kStep}, {"Up", "+", -8, VolumeRow::kStep}};
  for (const auto& b : buttons) {
    eng::Button& button = roundButton(row, (name + b.suffix).c_str(),
                                      {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .position = {b.x, 0}, .size = {136, 136}},
                                      s::kWhite);
    hud::label(button.object(), "Sign", {.size = {136, 136}}, b.sign, s::kHeadingSize, eng::TextAlign::Center,
               s::kPinkDark);
    // The step is copied into the listener, since `b` and the array it refers to are gone once
    // this function returns.
    button.onClick.addListener([self, step = b.step] {
      if (VolumeRow* v = self.get()) v->step(step);
    });
  }
}

// Has the signature of an eng::Prefab: it builds the tree under `parent` and returns its root.
// Siblings are created from back to front, so moving a block changes what covers what.
eng::Object& buildCanvas(eng::Scene& scene, eng::Transform* parent) {
  eng::Object& root = scene.create("SettingsCanvas", parent);
  auto& canvas = root.addComponent<eng::Canvas>();
  root.addComponent<LargerText>();
  root.addComponent<CanvasOrientation>();
  canvas.expand = true;
  canvas.sortOrder = kPopupSortOrder;
  root.addComponent<eng::RectTransform>();

  // A sibling of the popup and not its child, so it stands outside the canvas group that fades the
  // panel. It starts switched off.
  eng::Object& blocker = touchBlocker(root, "SettingsBlocker");

  eng::Object& popupObject = hud::stretched(root, "PopUpSettings");
  popupObject.addComponent<eng::CanvasGroup>();
  auto& popup = popupObject.addComponent<PopUpSettings>();
  hud::dimmer(popupObject, s::kDim);

  const float listHeight = SettingsList::heightFor(kRows);
  // The list's height plus the top and bottom margins, so the panel grows with kRows.
  eng::Image& panel = hud::panel(popupObject, "Panel", {.size = {kPanelWidth, listHeight + 2 * kMargin}}, s::kPanel,
                                 s::kPanelRadius);
  panel.object().addComponent<MainSettingsColor>();

  // SettingsList pins the list to the top of its parent: the content area
  // inside the panel's margins.
  eng::Object& content = hud::element(panel.object(), "Content", {.size = {kListWidth, listHeight}});
  eng::Object& list = hud::element(content, "List", {.size = {kListWidth, listHeight}});
  hud::label(list, "SettingsTitle", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .size = {kListWidth, kRowHeight}},
             "SETTINGS", s::kHeadingSize, eng::TextAlign::Center, s::kWhite);
  // The index, not the order of the calls, sets a row's place in entry(). Two rows with the same
  // index would lie on top of each other, and a skipped one would leave a hole.
  toggleRow<HapticToggle>(list, "Haptics", 0, "HAPTICS", "HapticToggle");
  toggleRow<SoundToggle>(list, "Sound", 1, "SOUND", "SoundToggle");
  // The last argument is the key under which VolumeRow finds the stored percent; a changed key
  // would lose the players' saved volume.
  volumeRow(list, "Music", 2, "MUSIC", "musicVolume");
  volumeRow(list, "Effects", 3, "EFFECTS", "effectsVolume");
  toggleRow<RivalsToggle>(list, "Rivals", 4, "RIVALS", "RivalsToggle");
  toggleRow<ColourSymbolsToggle>(list, "ColourSymbols", 5, "COLOUR SYMBOLS", "ColourSymbolsToggle");
  buttonRow<WithdrawConsentButton>(list, "Consent", 6, "PRIVACY", "WithdrawConsent");
  buttonRow<ReplayButton>(list, "Replay", 7, "SAVE REPLAY", "SaveReplay");
  // Comfort: motion, the tower's hold, text size.
  comfortRow(list, "ReduceMotion", 8, "REDUCE MOTION", "ReduceMotionToggle", comfort::kReduceMotionKey,
             comfort::reduceMotion);
  comfortRow(list, "TapToHold", 9, "TAP TO HOLD", "TapToHoldToggle", comfort::kTapToHoldKey, comfort::tapToHold);
  comfortRow(list, "LargerText", 10, "LARGER TEXT", "LargerTextToggle", comfort::kLargerTextKey, comfort::largerText);
  // Added after the entries, so they are all children of the list by the time this component
  // exists.
  list.addComponent<SettingsList>();

  // Centred 40 units in from the panel's top-right corner. With a half size of 70 it sticks out 30
  // units past the top and right edges.
  eng::Button& close = roundButton(panel.object(), "CloseSettings",
                                   {.anchor = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {-40, -40}, .size = {140, 140}},
                                   s::kPink);
  hud::icon(close.object(), "Icon", {.size = {66, 66}}, eng::ImageShape::Cross);
  close.object().addComponent<SecondarySettingsColor>();
  close.object().addComponent<ListSubElement>();
  close.object().addComponent<CloseSettingsButton>();

  // The blocker follows the popup: up from the moment it starts to show,
  // down as soon as it starts to hide.
  const eng::Ref<eng::Object> blockerRef = &blocker;
  // Both listeners hold a Ref to the blocker, so an event that comes after the blocker is
  // destroyed is ignored.
  popup.OnShow.addListener([blockerRef] {
    if (eng::Object* b = blockerRef.get()) b->setActive(true);
  });
  popup.OnHide.addListener([blockerRef] {
    if (eng::Object* b = blockerRef.get()) b->setActive(false);
  });
  return root;
}

}  // namespace

// Returns the function itself; nothing is built until the template is instantiated.
eng::Prefab settingsCanvasTemplate() { return buildCanvas; }

}  // namespace settings
