#include "scenes/SettingPanelView.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/SceneObjects.h"
#include "shell/SettingPanel.h"
#include "shell/languagePanel.h"

using engine::GameObject;

namespace scenes {
namespace {

constexpr float kSheetWidth = 330;
constexpr float kSheetHeight = 760;
// Closed, the sheet waits just past the right edge of the 720-wide screen; open, it is 350 units in.
constexpr float kClosedX = 360 + kSheetWidth / 2 + 10;
// The tint is the panel's own image: as wide as the screen is from the open sheet's middle to the left edge,
// twice over.
constexpr engine::Vector2 kTintSize{2 * (kClosedX - 350 + 360), 1280};
// The fan's holder, at twice the scale of its buttons' moves, so the sprung buttons stand clear of each
// other; the settings button stands where they fold to, low on the left.
constexpr engine::Vector3 kFanAt{-278, -322, 0};
constexpr float kFanScale = 2;
// Where the fan folds to, in its holder.
constexpr engine::Vector3 kFolded{39, -119, 0};

engine::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vector2 size,
                       engine::Vector3 at) {
  return uiImage(parent, name, sprite, size, at)->gameObject()->addComponent<engine::Button>();
}

template <class F>
void onTap(engine::Button* b, SettingPanel* panel, F action) {
  engine::Ref<SettingPanel> ref(panel);
  b->onClick.addListener([ref, action] {
    if (SettingPanel* p = ref.get()) action(*p);
  });
}

// One switch row: its label, the switch (off look) and the on-marker over it.
GameObject* switchRow(GameObject* page, const char* key, float y, SettingPanel* panel, void (SettingPanel::*flip)()) {
  localLabel(page, key, {160, 60}, 34, {-70, y, 0});
  engine::Button* toggle = button(page, std::string(key) + "Switch", "settings_switch_off", {110, 56}, {90, y, 0});
  onTap(toggle, panel, [flip](SettingPanel& p) { (p.*flip)(); });
  GameObject* marker = uiImage(toggle->gameObject(), std::string(key) + "On", "settings_switch_on", {110, 56})->gameObject();
  marker->getComponent<engine::Image>()->raycastTarget = false;
  return marker;
}

// One entry of the language list: the button, its name (first child) and its mark (second child).
GameObject* languageEntry(GameObject* parent, const std::string& name, const std::string& markSprite) {
  GameObject* entry = uiImage(parent, name, "settings_language", {200, 56})->gameObject();
  entry->addComponent<engine::Button>();
  centredText(entry, "Name", "", {-16, 0, 0}, 28, {150, 50});
  uiImage(entry, "Mark", markSprite, {28, 28}, {80, 0, 0})->raycastTarget = false;
  return entry;
}

// The language drop-down: the list's entries wait under the current-language entry (made after them, so
// it is drawn over them and takes the touch) and drop down from it when it is tapped.
void languageDropDown(GameObject* page, float y) {
  GameObject* list = uiChild(page, "LanguageList", {kSheetWidth, 0});
  GameObject* current = languageEntry(page, "CurrentLanguage", "settings_arrow");
  current->transform()->setLocalPosition({0, y, 0});
  GameObject* entry = languageEntry(page, "LanguageEntry", "settings_tick");
  entry->setActive(false);
  auto* panel = page->addComponent<languagePanel>();
  panel->mainLanguage = current;
  panel->languageObj = entry;
  panel->langParentObj = list;
  panel->diffY = -62;
}

void makePages(GameObject* sheet, SettingPanel* panel) {
  GameObject* settings = uiChild(sheet, "SettingsPage", {kSheetWidth, kSheetHeight});
  localLabel(settings, "settings", {300, 80}, 44, {0, 310, 0});
  panel->Toggles.emplace_back(switchRow(settings, "sound", 215, panel, &SettingPanel::SoundOnOff));
  panel->Toggles.emplace_back(switchRow(settings, "music", 135, panel, &SettingPanel::MusicOnOff));
  panel->Toggles.emplace_back(switchRow(settings, "hints", 55, panel, &SettingPanel::HintsOnOff));
  // The notifications switch keeps no marker on this panel.
  localLabel(settings, "notifications", {200, 60}, 30, {-55, -25, 0});
  engine::Button* notify = button(settings, "notificationsSwitch", "settings_switch_off", {110, 56}, {90, -25, 0});
  onTap(notify, panel, [](SettingPanel& p) { p.NotificationOnOff(); });
  engine::Button* help = button(settings, "Help", "settings_help", {240, 80}, {0, -210, 0});
  localLabel(help->gameObject(), "help", {220, 70}, 32);
  onTap(help, panel, [](SettingPanel& p) { p.ShowHelp(); });
  engine::Button* more = button(settings, "MoreGames", "settings_more", {240, 80}, {0, -305, 0});
  localLabel(more->gameObject(), "moregames", {220, 70}, 30);
  panel->moreGameButton = more->gameObject();
  // Last, so its open list is drawn over the buttons below it.
  languageDropDown(settings, -115);
  GameObject* moreGames = uiChild(sheet, "MoreGamesPage", {kSheetWidth, kSheetHeight});
  localLabel(moreGames, "moregames", {300, 80}, 40, {0, 300, 0});
  panel->Sliders = {settings, moreGames};
}

void makeFan(GameObject* canvas, SettingPanel* panel) {
  GameObject* fan = uiChild(canvas, "SettingFan", {10, 10}, kFanAt);
  fan->transform()->setLocalScale({kFanScale, kFanScale, 1});
  // The three setting buttons first, so they spring out from under the settings button.
  for (int i = 0; i < 3; ++i) {
    engine::Button* b = button(fan, "SettingBtn" + std::to_string(i), "settings_fan_" + std::to_string(i), {40, 40}, kFolded);
    b->transform()->setLocalScale({0, 0, 1});
    panel->settingBtns.emplace_back(b->gameObject());
    if (i == 0) onTap(b, panel, [](SettingPanel& p) { p.OpenPanel(0); });
    if (i == 1) onTap(b, panel, [](SettingPanel& p) { p.ShowHelp(); });
    if (i == 2) onTap(b, panel, [](SettingPanel& p) { p.OpenPanel(1); });
  }
  engine::Button* gear = button(fan, "SettingsButton", "settings_gear", {45, 45}, kFolded);
  onTap(gear, panel, [](SettingPanel& p) { p.OpenSettingBtns(); });
}

}  // namespace

SettingPanel* makeSettingPanel(GameObject* canvas) {
  engine::Image* tint = uiImage(canvas, "SettingPanel", "dark_tint", kTintSize, {kClosedX, 0, 0});
  tint->setEnabled(false);
  GameObject* root = tint->gameObject();
  auto* panel = root->addComponent<SettingPanel>();
  GameObject* sheet = uiImage(root, "Sheet", "settings_sheet", {kSheetWidth, kSheetHeight})->gameObject();
  makePages(sheet, panel);
  engine::Button* close = button(sheet, "Close", "close_button", {70, 70}, {kSheetWidth / 2 - 40, kSheetHeight / 2 - 40, 0});
  onTap(close, panel, [](SettingPanel& p) { p.HidePanel(); });
  makeFan(canvas, panel);
  return panel;
}

}  // namespace scenes
