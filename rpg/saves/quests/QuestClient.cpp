#include "rpg/saves/quests/QuestClient.h"

#include "common/Tags.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/saves/quests/QuestData.h"
#include "rpg/saves/quests/QuestStat.h"

using namespace engine;

namespace rpg {

namespace {
float px(int v) { return static_cast<float>(v); }
int lengthOf(const std::vector<std::string>& v) { return static_cast<int>(v.size()); }
}  // namespace

void QuestClient::Describe(TypeBuilder<QuestClient>& t) {
  t.op("NextPage", &QuestClient::NextPage)
      .op("CheckQuestCondition", &QuestClient::CheckQuestCondition)
      .op("Talking", &QuestClient::Talking)
      .op("CloseTalk", &QuestClient::CloseTalk);
}

void QuestClient::Fields(FieldVisitor& v) {
  v.field("questId", questId);
  v.field("questData", questData);
  v.field("button", button);
  v.field("textWindow", textWindow);
  v.field("enter", enter);
  v.field("showGui", showGui);
  v.field("showError", showError);
  v.field("s", s);
  v.field("player", player);
  v.field("talkText", talkText);
  v.field("ongoingQuestText", ongoingQuestText);
  v.field("finishQuestText", finishQuestText);
  v.field("alreadyFinishText", alreadyFinishText);
  v.field("errorLog", errorLog);
  v.field("textStyle", textStyle);
  v.field("acceptQuest", acceptQuest);
  v.field("trigger", trigger);
  v.field("textLength", textLength);
  v.field("showText", showText);
  v.field("thisActive", thisActive);
  v.field("questFinish", questFinish);
  v.field("sendMsgWhenTakeQuest", sendMsgWhenTakeQuest);
}

// Null when the player is gone or has no quest log, so callers test the result.
QuestStat* QuestClient::log() const {
  GameObject* p = player.get();
  return p ? p->getComponent<QuestStat>() : nullptr;
}

const QuestData* QuestClient::database() const {
  GameObject* d = questData.get();
  return d ? d->getComponent<QuestData>() : nullptr;
}

void QuestClient::Update() {
  // While the error window is up the key is ignored, so a new talk cannot start behind it.
  if (enter && thisActive && !showError && world().input().getKeyDown("e")) NextPage();
}

void QuestClient::OnTriggerEnter(Collider& other) {
  if (!trigger || !other.gameObject().compareTag(common::tags::kPlayer)) return;
  s = 0;
  player = other.gameObject();
  QuestStat* quests = log();
  // Read again on each entry, so a quest already in the log is not offered a second time.
  acceptQuest = quests && quests->CheckQuestSlot(questId);
  enter = true;
  thisActive = true;
}

void QuestClient::OnTriggerExit(Collider& other) {
  if (!trigger) return;
  if (other.gameObject().compareTag(common::tags::kPlayer)) {
    enter = false;
    s = 0;
    CloseTalk();
  }
  thisActive = false;
  showError = false;
}

// Shows page `s`, then counts it. With three pages, three presses leave `s` at 1, 2 and 3, and
// each passes the test `textLength >= s`. The fourth finds no page, makes `s` 4 and fails the
// test, which triggers the action. An empty list gives 0 >= 1, so the action runs on the first
// press.
void QuestClient::usePages(const std::vector<std::string>& pages) {
  textLength = lengthOf(pages);
  if (s < textLength) showText = pages[static_cast<std::size_t>(s)];
  s += 1;
}

void QuestClient::NextPage() {
  // A talk opens only while the game runs; once open it pauses the game itself.
  if (!showGui && world().time().timeScale() == 0) return;
  QuestStat* quests = log();
  const QuestData* db = database();
  if (!quests || !db) {
    world().console().log(gameObject().name() + ": no player quest log or no quest database; the giver is silent");
    return;
  }
  if (!db->validId(questId)) return;
  const int f = db->quest(questId).finishProgress;
  // Tested first, since a cleared quest's progress is also past the finish count and a later
  // branch could offer or reward it again. With a finish count of 5 the limit is 14, and a hand-in
  // at 5 brings the progress to 15.
  if (quests->progressOf(questId) >= f + QuestData::kClearedMargin) {
    usePages(alreadyFinishText);
    TalkOnly();
    world().console().log("Already Clear");
  } else if (!acceptQuest) {
    usePages(talkText);
    TakeQuest();
  } else if (quests->CheckQuestProgress(questId) < f) {
    usePages(ongoingQuestText);
    TalkOnly();
  } else {
    usePages(finishQuestText);
    FinishQuest();
  }
}

void QuestClient::TalkOnly() {
  if (textLength >= s) {
    Talking();
    return;
  }
  showGui = false;
  CloseTalk();
}

void QuestClient::TakeQuest() {
  if (textLength >= s) {
    Talking();
    return;
  }
  showGui = false;
  // Runs once the offer's pages are used up; the quest is not taken before that.
  startRoutine(AcceptQuest());
  CloseTalk();
}

void QuestClient::FinishQuest() {
  if (textLength >= s) {
    Talking();
    return;
  }
  showGui = false;
  // Looked up again here because database() gives a const pointer and QuestClear needs a mutable
  // one.
  QuestData* db = questData ? questData->getComponent<QuestData>() : nullptr;
  if (db && player) db->QuestClear(questId, *player);
  // QuestClear only hands out the rewards, so the log has to be told separately that the quest is
  // done.
  if (QuestStat* quests = log()) quests->Clear(questId);
  world().console().log("Clear");
  // ActivateQuest returns this flag, and nothing in this class sets it back to false.
  questFinish = true;
  CloseTalk();
}

Routine QuestClient::AcceptQuest() {
  QuestStat* quests = log();
  if (!quests) co_return;
  // A true result means the quest was not added. The error window then shows for kErrorSeconds, or
  // until OK is pressed.
  if (quests->AddQuest(questId)) {
    showError = true;
    co_await WaitSeconds{kErrorSeconds};
    showError = false;
    co_return;
  }
  // Asks the log again, so that the next talk leads to the reminder or the hand-in rather than the
  // offer.
  acceptQuest = quests->CheckQuestSlot(questId);
  if (!sendMsgWhenTakeQuest.empty()) gameObject().sendMessage(sendMsgWhenTakeQuest);
}

void QuestClient::CheckQuestCondition() {
  QuestStat* quests = log();
  QuestData* db = questData ? questData->getComponent<QuestData>() : nullptr;
  if (!quests || !db || !db->validId(questId)) return;
  // The player is known to exist here, because log() found the quest log through it.
  if (quests->CheckQuestProgress(questId) >= db->quest(questId).finishProgress) db->QuestClear(questId, *player);
}

void QuestClient::Talking() {
  // With `enter` false no window opens, and the clock and cursor stay as they are.
  if (!enter) return;
  world().time().setTimeScale(0);
  world().input().setCursorLock(CursorLock::None);
  showGui = true;
}

void QuestClient::CloseTalk() {
  showGui = false;
  world().time().setTimeScale(1);
  world().input().setCursorLock(CursorLock::Locked);
  // The next conversation starts again at its first page.
  s = 0;
}

// Turning `trigger` off stops the zone handlers from changing this giver's state, and clearing
// `thisActive` silences the "e" key in Update. Pages then advance through the caller or the
// window's "Next" button, one page for each call.
bool QuestClient::ActivateQuest(GameObject& p) {
  player = p;
  QuestStat* quests = log();
  acceptQuest = quests && quests->CheckQuestSlot(questId);
  thisActive = false;
  trigger = false;
  NextPage();
  return questFinish;
}

void QuestClient::OnGUI() {
  if (!player) return;
  auto& gui = world().system<Gui>();
  const auto& screen = world().system<Screen>();
  const int w = screen.width(), h = screen.height();
  if (enter && !showGui && !showError) gui.drawTexture({px(w / 2 - 130), px(h - 120), 260, 80}, button);
  if (showError) {
    gui.drawTexture({80, px(h - 255), 615, 220}, textWindow);
    gui.label({125, px(h - 220), 500, 200}, errorLog, &textStyle);
    if (gui.button({590, px(h - 100), 80, 30}, "OK")) showError = false;
  }
  // The same page test as in the talk steps, so the window is drawn only while `s` counts a page
  // that exists.
  if (showGui && !showError && textLength >= s) {
    gui.drawTexture({80, px(h - 255), 615, 220}, textWindow);
    gui.label({125, px(h - 220), 500, 200}, showText, &textStyle);
    if (gui.button({590, px(h - 100), 80, 30}, "Next")) NextPage();
  }
}

}  // namespace rpg
