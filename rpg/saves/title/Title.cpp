#include "rpg/saves/title/Title.h"

#include "common/saves/SaveKeys.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/saves/title/CharacterData.h"

using namespace engine;

namespace rpg {

namespace keys = common::keys;
using common::KeyGroup;

namespace {
float px(int v) { return static_cast<float>(v); }
constexpr const char* kEmptySlot = "- Empty Slot -";
}  // namespace

void Title::Describe(TypeBuilder<Title>& t) {
  t.op("NewGame", &Title::NewGame).op("LoadData", &Title::LoadData).op("SwitchModel", &Title::SwitchModel);
}

void Title::Fields(FieldVisitor& v) {
  v.field("tip", tip);
  v.field("goToScene", goToScene);
  v.field("spawnPointName", spawnPointName);
  v.field("characterDatabase", characterDatabase);
  v.field("modelPosition", modelPosition);
  v.field("characterUiSize", characterUiSize);
  v.field("page", page, kPages);
  v.field("saveSlot", saveSlot);
  v.field("charName", charName);
  v.field("charSelect", charSelect);
  v.field("maxChar", maxChar);
  v.field("showingModel", showingModel);
}

const CharacterData* Title::charData() const {
  GameObject* d = characterDatabase.get();
  return d ? d->getComponent<CharacterData>() : nullptr;
}

void Title::Start() {
  world().input().setCursorLock(CursorLock::None);
  if (const CharacterData* db = charData()) maxChar = db->count();
  else world().console().log("Title: no character database; no player can be made");
  // The model needs a place to stand, so this object serves when none is assigned.
  if (!modelPosition) modelPosition = gameObject();
}

bool Title::slotUsed(int slot) const {
  // Only the marker under the slot's own key prefix counts; the bare marker without a prefix does
  // not make a slot used.
  return world().prefs().getInt(KeyGroup::slot(slot).key(keys::kPreviousSave)) >= 1;
}

std::string Title::slotCaption(int slot) const {
  if (!slotUsed(slot)) return kEmptySlot;
  const KeyGroup g = KeyGroup::slot(slot);
  const PrefStore& prefs = world().prefs();
  return prefs.getString(g.key(keys::kName)) + "\n" + "Level " + std::to_string(prefs.getInt(g.key(keys::kLevel)));
}

GameObject* Title::CreatePlayer(int c) {
  const CharacterData* db = charData();
  const PlayerData* record = db ? db->character(c) : nullptr;
  GameObject* prefab = record ? record->playerPrefab.get() : nullptr;
  // Covers a missing database, an id out of range and a record without a template. Callers load
  // the scene even so.
  if (!prefab) {
    world().console().log("Title: no template for character " + std::to_string(c) + "; the field makes the player");
    return nullptr;
  }
  GameObject* made = world().instantiate(*prefab, transform().position(), transform().rotation());
  if (!made) return nullptr;
  // Tells the new player which spawn point to use, since it is made here before the target scene
  // loads.
  if (auto* status = made->getComponent<Status>()) status->spawnPointName = spawnPointName;
  return made;
}

void Title::NewGame() {
  PrefStore& prefs = world().prefs();
  prefs.setInt(keys::kSaveSlot, saveSlot);
  // Clears any earlier load request, so the next scene does not treat this new game as a load.
  prefs.setInt(keys::kLoadgame, 0);
  if (GameObject* made = CreatePlayer(charSelect))
    if (auto* status = made->getComponent<Status>()) {
      // The chosen id replaces the template's own value, so the stat block matches the selection.
      status->characterId = charSelect;
      status->characterName = charName;
    }
  world().console().log(charName);
  world().system<SceneManager>().loadScene(goToScene);
}

void Title::LoadData() {
  PrefStore& prefs = world().prefs();
  prefs.setInt(keys::kSaveSlot, saveSlot);
  prefs.setInt(keys::kLoadgame, keys::kLoadRequest);
  // The character comes from the id stored in the slot, not from charSelect, which belongs to the
  // creation page.
  CreatePlayer(prefs.getInt(KeyGroup::slot(saveSlot).key(keys::kPlayerId)));
  world().system<SceneManager>().loadScene(goToScene);
}

void Title::SwitchModel() {
  world().destroy(showingModel);
  // Emptied at once, so the field does not keep naming the destroyed model when no new one can be
  // made below.
  showingModel = {};
  const CharacterData* db = charData();
  const PlayerData* record = db ? db->character(charSelect) : nullptr;
  GameObject* model = record ? record->characterSelectModel.get() : nullptr;
  if (!model) return;
  const Transform& at = modelPosition ? modelPosition->transform() : transform();
  GameObject* made = world().instantiate(*model, at.position(), at.rotation());
  if (made) showingModel = *made;
}

void Title::SlotPage(const char* caption, bool forNewGame) {
  auto& gui = world().system<Gui>();
  const int half = world().system<Screen>().width() / 2;
  gui.box({px(half - 250), 170, 500, 400}, caption);
  if (gui.button({px(half + 185), 175, 30, 30}, "X")) {
    page = kMain;
    return;
  }
  for (int n = 0; n < kSlots; ++n) {
    // Each button is 100 high and starts 110 below the last: slot 0 covers 205 to 305 and slot 1
    // starts at 315.
    if (!gui.button({px(half - 200), px(205 + 110 * n), 400, 100}, slotCaption(n))) continue;
    const bool used = slotUsed(n);
    if (forNewGame) {
      saveSlot = n;
      // A free slot skips the overwrite question, so the preview model must be made here; for a
      // used slot the "Yes" button does it.
      page = used ? kOverwrite : kCreate;
      if (!used) SwitchModel();
    } else if (used) {
      saveSlot = n;
      LoadData();
    }
  }
}

void Title::CreatePage(int w) {
  auto& gui = world().system<Gui>();
  const int half = w / 2;
  gui.box({80, 100, 300, 360}, "Enter Your Name");
  const CharacterData* db = charData();
  // The range is tested here first because character() logs a bad id, which would repeat on every
  // GUI pass.
  const PlayerData* record = db && charSelect >= 0 && charSelect < db->count() ? db->character(charSelect) : nullptr;
  if (record) {
    const auto lines = record->description.lines();
    for (int k = 0; k < 4; ++k) gui.label({100, px(200 + 30 * k), 300, 40}, lines[static_cast<std::size_t>(k)]);
  }
  // The field returns the edited text, which must be stored back or the typing would be lost at
  // the next pass.
  charName = gui.textField({120, 140, 220, 40}, charName, kNameLength);
  if (gui.button({180, 400, 100, 40}, "Done")) {
    NewGame();
    return;
  }
  if (gui.button({px(half - 110), 380, 50, 150}, "<") && charSelect > 0) {
    charSelect -= 1;
    SwitchModel();
  }
  // With maxChar 3 the choice stays within 0 to 2; with 0 or 1 neither arrow moves it from 0.
  if (gui.button({px(half + 190), 380, 50, 150}, ">") && charSelect < maxChar - 1) {
    charSelect += 1;
    SwitchModel();
  }
  // The record was read before the arrows were handled, so a new choice shows its text and picture
  // from the next pass.
  if (record && !record->guiDescription.empty())
    gui.drawTexture({px(w) - characterUiSize.x - 5, 40, characterUiSize.x, characterUiSize.y}, record->guiDescription);
}

void Title::OnGUI() {
  auto& gui = world().system<Gui>();
  const auto& screen = world().system<Screen>();
  const int w = screen.width(), h = screen.height(), half = w / 2;
  // The page is read once per pass, so a page chosen by a button is drawn from the next pass on.
  switch (page) {
    case kMain:
      if (gui.button({px(w - 420), 160, 280, 100}, "Start Game")) page = kNewSlot;
      if (gui.button({px(w - 420), 280, 280, 100}, "Load Game")) page = kLoadSlot;
      if (gui.button({px(w - 420), 400, 280, 100}, "How to Play")) page = kHowToPlay;
      break;
    case kHowToPlay:
      gui.box({px(half - 250), 115, 400, 400}, tip);
      if (gui.button({px(w - 280), px(h - 150), 250, 90}, "Back")) page = kMain;
      break;
    case kNewSlot: SlotPage("Select your slot", true); break;
    case kLoadSlot: SlotPage("Menu", false); break;
    case kOverwrite:
      gui.box({px(half - 150), 200, 300, 180}, "Are you sure to overwrite this slot?");
      // Agreeing erases nothing yet: the slot's stored values stay, and the preferences change
      // only when "Done" calls NewGame.
      if (gui.button({px(half - 110), 260, 100, 40}, "Yes")) {
        page = kCreate;
        SwitchModel();
      }
      if (gui.button({px(half + 20), 260, 100, 40}, "No")) page = kMain;
      break;
    case kCreate: CreatePage(w); break;
    // The page is a plain number exposed as a field, so it can hold a value with no case; going
    // back to the main page keeps the screen usable.
    default:
      world().console().log("Title: page " + std::to_string(page) + " does not exist; back to the main page");
      page = kMain;
  }
}

}  // namespace rpg
