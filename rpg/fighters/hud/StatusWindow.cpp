#include "rpg/fighters/hud/StatusWindow.h"

#include <cstdint>
#include <string>

#include "common/fighters/Numbers.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;
using common::addInt;

namespace rpg {

namespace {

// The rows of the spendable stats, in the order of StatusWindow::Stat; the "+" of a stat
// sits on its row.
struct StatRow {
  StatusWindow::Stat stat;
  const char* caption;
  float y;
};
// Labels and buttons both run over this table. A further stat needs a row here, a case in valueOf
// and one in SpendPoint, or its point would be taken without effect.
constexpr StatRow kStatRows[] = {{StatusWindow::Stat::STR, "STR", 70},
                                 {StatusWindow::Stat::DEF, "DEF", 100},
                                 {StatusWindow::Stat::MATK, "MATK", 130},
                                 {StatusWindow::Stat::MDEF, "MDEF", 160}};

int valueOf(const Status& s, StatusWindow::Stat stat) {
  switch (stat) {
    case StatusWindow::Stat::STR: return s.atk;
    case StatusWindow::Stat::DEF: return s.def;
    case StatusWindow::Stat::MATK: return s.matk;
    case StatusWindow::Stat::MDEF: return s.mdef;
  }
  return 0;
}

}  // namespace

void StatusWindow::Describe(TypeBuilder<StatusWindow>& t) {
  t.op("OnOffMenu", &StatusWindow::OnOffMenu).op("ResetPosition", &StatusWindow::ResetPosition);
}

void StatusWindow::Fields(FieldVisitor& v) {
  v.field("show", show);
  v.field("textStyle", textStyle);
  v.field("textStyle2", textStyle2);
  v.field("braveIcon", braveIcon);
  v.field("barrierIcon", barrierIcon);
  v.field("faithIcon", faithIcon);
  v.field("magicBarrierIcon", magicBarrierIcon);
  v.field("skin", skin);
  v.field("windowRect", windowRect);
  v.field("originalRect", originalRect);
}

Status* StatusWindow::stats() const {
  auto* s = getComponent<Status>();
  // A fighter going at the end of this frame has already let its stat block go.
  if (!s && gameObject().destroying()) return nullptr;
  if (!s && !reportedNoStatus_) world().console().log(gameObject().name() + " has no Status: the status window shows nothing");
  reportedNoStatus_ = !s;
  return s;
}

// The rectangle the window has at start becomes its home, replacing whatever originalRect held.
void StatusWindow::Start() { originalRect = windowRect; }

void StatusWindow::Update() {
  if (world().input().getKeyDown("c")) OnOffMenu();
}

void StatusWindow::OnOffMenu() {
  if (show) {
    // When the game is already paused, the branch below is refused and `show` stays false. The
    // position is corrected only on opening, never during a drag.
    show = false;
    closeRpgWindow(world());
  } else if (openRpgWindow(world())) {
    show = true;
    ResetPosition();
  }
}

void StatusWindow::ResetPosition() { windowRect = keptOnScreen(world(), windowRect, originalRect); }

bool StatusWindow::SpendPoint(Stat stat) {
  Status* s = stats();
  if (!s || s->statusPoint <= 0) return false;
  // The point goes first, then the stat rises: with 1 point, def 10 and maxHealth 100, a DEF point
  // leaves 0, 11 and 105.
  s->statusPoint -= 1;
  switch (stat) {
    case Stat::STR:
      s->atk = addInt(s->atk, 1);
      break;
    case Stat::DEF:
      s->def = addInt(s->def, 1);
      s->maxHealth = addInt(s->maxHealth, kHealthPerDefPoint);
      break;
    case Stat::MATK:
      s->matk = addInt(s->matk, 1);
      s->maxMana = addInt(s->maxMana, kManaPerMatkPoint);
      break;
    case Stat::MDEF:
      s->mdef = addInt(s->mdef, 1);
      break;
  }
  // Has to follow the switch, since the derived stats are computed from the base fields just
  // raised.
  s->CalculateStatus();
  return true;
}

void StatusWindow::OnGUI() {
  Gui& gui = world().system<Gui>();
  gui.setSkin(&skin);
  // The returned rectangle carries the drag; unless it is stored, the window would not stay where
  // it was moved.
  if (show) windowRect = gui.window(kWindowId, windowRect, [this](int id) { StatWindow(id); }, "Status");
  if (const Status* s = stats()) BuffIcons(*s);
}

void StatusWindow::BuffIcons(const Status& s) {
  Gui& gui = world().system<Gui>();
  if (s.brave) gui.drawTexture({30, 200, 60, 60}, braveIcon);
  if (s.barrier) gui.drawTexture({30, 260, 60, 60}, barrierIcon);
  if (s.faith) gui.drawTexture({30, 320, 60, 60}, faithIcon);
  if (s.mbarrier) gui.drawTexture({30, 380, 60, 60}, magicBarrierIcon);
}

void StatusWindow::StatWindow(int /*windowID*/) {
  Gui& gui = world().system<Gui>();
  // Read before the buttons: a point spent in this pass does not hide them until the next.
  const Status* s = stats();
  if (s) {
    gui.label({20, 40, 100, 50}, "Level", &textStyle);
    gui.label({30, 40, 100, 50}, std::to_string(s->level), &textStyle2);
    for (const StatRow& row : kStatRows) {
      gui.label({20, row.y, 100, 50}, row.caption, &textStyle);
      gui.label({70, row.y, 100, 50}, std::to_string(valueOf(*s, row.stat)), &textStyle2);
    }
    gui.label({20, 220, 100, 50}, "EXP", &textStyle);
    gui.label({95, 220, 100, 50}, std::to_string(s->exp), &textStyle2);
    gui.label({20, 250, 100, 50}, "Next LV", &textStyle);
    // Subtracted in 64 bits so that extreme values cannot overflow int; maxExp 100 and exp 30 show
    // 70.
    gui.label({95, 250, 100, 50}, std::to_string(common::clampInt(std::int64_t{s->maxExp} - s->exp)), &textStyle2);
    gui.label({20, 280, 120, 50}, "Status Point", &textStyle);
    gui.label({95, 280, 100, 50}, std::to_string(s->statusPoint), &textStyle2);
  }
  // Offered even without a Status, so that an empty window can still be closed and the game
  // resumed.
  if (gui.button({200, 5, 30, 30}, "X")) OnOffMenu();
  if (s && s->statusPoint > 0) {
    for (const StatRow& row : kStatRows)
      if (gui.button({200, row.y, 25, 25}, "+")) SpendPoint(row.stat);
  }
  gui.dragWindow({0, 0, 10000, 10000});
}

}  // namespace rpg
