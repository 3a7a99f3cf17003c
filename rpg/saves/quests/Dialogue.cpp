#include "rpg/saves/quests/Dialogue.h"

#include "common/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"

using namespace engine;

namespace rpg {

namespace {
std::size_t at(int v) { return static_cast<std::size_t>(v); }
float px(int v) { return static_cast<float>(v); }
}  // namespace

void Dialogue::Describe(TypeBuilder<Dialogue>& t) {
  t.op("NextPage", &Dialogue::NextPage).op("CloseTalk", &Dialogue::CloseTalk);
}

void Dialogue::Fields(FieldVisitor& v) {
  v.field("message", message);
  v.field("button", button);
  v.field("textWindow", textWindow);
  v.field("enter", enter);
  v.field("showGui", showGui);
  v.field("s", s);
  v.field("player", player);
  v.field("sendMessageWhenDone", sendMessageWhenDone);
  v.field("textStyle", textStyle);
  v.field("str", str);
  v.field("line", line);
  v.field("wait", wait);
  v.field("delay", delay);
  v.field("begin", begin);
  v.field("i", i);
  v.field("wordComplete", wordComplete);
  v.field("freezeTime", freezeTime);
}

void Dialogue::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag(common::tags::kPlayer)) return;
  s = 0;
  player = other.gameObject();
  enter = true;
}

void Dialogue::OnTriggerExit(Collider& other) {
  if (player != &other.gameObject()) return;
  enter = false;
  s = 0;
  CloseTalk();
}

void Dialogue::Update() {
  if (enter && world().input().getKeyDown("e")) NextPage();
  if (begin) TypeOne();
}

void Dialogue::TypeOne() {
  if (wait < delay) {
    wait += world().time().unscaledDeltaTime();
    return;
  }
  // Scene data may leave the line arrays short or the line index off: four of each.
  str.resize(at(kLines));
  wordComplete.resize(at(kLines));
  if (line < 0 || line >= kLines) line = 0;
  const std::string& full = wordComplete[at(line)];
  if (i < 0) i = 0;
  if (at(i) < full.size()) {
    str[at(line)] += full[at(i)];
    i += 1;
  }
  wait = 0;
  if (at(i) < full.size()) return;
  if (line < kLines - 1) {
    i = 0;
    line += 1;
  } else {
    begin = false;
  }
}

void Dialogue::AnimateText(const std::string& l1, const std::string& l2, const std::string& l3, const std::string& l4) {
  i = 0;
  begin = false;
  str.assign(at(kLines), std::string{});
  line = 0;
  wordComplete = {l1, l2, l3, l4};
  begin = true;
}

void Dialogue::NextPage() {
  if (!enter) return;
  if (begin) {
    str = wordComplete;
    begin = false;
    return;
  }
  // A talk opens only while the game runs.
  if (!showGui && s < pages() && world().time().timeScale() == 0) return;
  s += 1;
  if (s <= pages()) {
    if (freezeTime) world().time().setTimeScale(0);
    world().input().setCursorLock(CursorLock::None);
    showGui = true;
    const common::TextDialogue& page = message[at(s - 1)];
    AnimateText(page.textLine1, page.textLine2, page.textLine3, page.textLine4);
    return;
  }
  showGui = false;
  CloseTalk();
  if (!sendMessageWhenDone.empty()) gameObject().sendMessage(sendMessageWhenDone);
}

void Dialogue::CloseTalk() {
  showGui = false;
  world().time().setTimeScale(1);
  world().input().setCursorLock(CursorLock::Locked);
  s = 0;
}

void Dialogue::OnGUI() {
  if (!player) return;
  auto& gui = world().system<Gui>();
  const auto& screen = world().system<Screen>();
  const int w2 = screen.width() / 2, h = screen.height();
  if (enter && !showGui && gui.button({px(w2 - 130), px(h - 180), 260, 80}, GuiContent{"", button, ""})) NextPage();
  if (!showGui || s > pages()) return;
  gui.drawTexture({px(w2 - 308), px(h - 255), 615, 220}, textWindow);
  for (int k = 0; k < kLines && at(k) < str.size(); ++k)
    gui.label({px(w2 - 263), px(h - 220 + 30 * k), 500, 200}, str[at(k)], &textStyle);
  if (gui.button({px(w2 + 150), px(h - 100), 140, 60}, "Next")) NextPage();
}

}  // namespace rpg
