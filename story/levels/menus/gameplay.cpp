#include "story/levels/menus/gameplay.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/Show.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/packages/AppServices.h"
#include "platform/scenes/SceneManager.h"
#include "story/levels/ads/RewardedVideo.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/rig/SelectedCharacter.h"

using namespace engine;

namespace story {

namespace {

constexpr const char* kBackKey = "escape";

// The hints are texts only: no level progress unlocks a character.
constexpr std::array<gameplay::Offer, gameplay::kCharacters> kOffers{{
    {0.6f, 0.6f, 0.5f, 0.5f, 0, "", ""},
    {0.7f, 0.8f, 0.8f, 0.7f, 2000, "2,000", "This Player Will unlock after 4th level"},
    {1.0f, 1.0f, 1.0f, 1.0f, 3500, "3,500", "This Player Will unlock after 7th level"},
}};

const keys::IntKey& keyOf(int character) { return character == 1 ? keys::kCar1 : keys::kCar2; }

// Objects and buttons show their object; a canvas is enabled instead.
template <class T>
void setShown(const Ref<T>& part, bool shown) {
  common::show(part, shown);
}
void setShown(const Ref<Canvas>& canvas, bool shown) {
  if (canvas) canvas->setEnabled(shown);
}
void setFill(const Ref<Image>& bar, float amount) {
  if (bar) bar->setFillAmount(amount);
}

}  // namespace

const gameplay::Offer& gameplay::offer(int character) {
  return kOffers[static_cast<std::size_t>(std::clamp(character, 0, kCharacters - 1))];
}

float gameplay::glideFraction(double elapsed, float speed, float journeyLength) {
  if (!(journeyLength > 0)) return 1;
  const double f = elapsed * speed / journeyLength;
  if (!(f > 0)) return 0;
  return f < 1 ? static_cast<float>(f) : 1.0f;
}

void gameplay::Describe(TypeBuilder<gameplay>& t) {
  t.op("nextteam", &gameplay::nextteam)
      .op("backteam", &gameplay::backteam)
      .op("bikeselect", &gameplay::bikeselect)
      .op("BUYCAR", &gameplay::BUYCAR)
      .op("DNTBUYCAR", &gameplay::DNTBUYCAR)
      .op("OK", &gameplay::OK)
      .op("PopUpOk", &gameplay::PopUpOk)
      .op("buyflycar", &gameplay::buyflycar)
      .op("watchVideo", &gameplay::watchVideo)
      .op("ifVideoWatched", &gameplay::ifVideoWatched)
      .op("ifVideoNotWatched", &gameplay::ifVideoNotWatched)
      .op("playlevel", &gameplay::playlevel)
      .op("Play_ButtonClickSound", &gameplay::Play_ButtonClickSound);
}

void gameplay::Fields(FieldVisitor& v) {
  v.field("bikes", bikes);
  v.field("playerSelectAnimName", playerSelectAnimName);
  v.field("selectedSound", selectedSound);
  v.field("cam", cam);
  v.field("pos1", pos1);
  v.field("pos2", pos2);
  v.field("pos3", pos3);
  v.field("prices", prices);
  v.field("MainPanel", MainPanel);
  v.field("score", score);
  v.field("carprice", carprice);
  v.field("buycar", buycar);
  v.field("maincanvas", maincanvas);
  v.field("notEnoughscr", notEnoughscr);
  v.field("notavail", notavail);
  v.field("buy", buy);
  v.field("play", play);
  v.field("sound_touch", sound_touch);
  v.field("speed", speed);
  v.field("HealthFiller", HealthFiller);
  v.field("SpeedFiller", SpeedFiller);
  v.field("AttackFiller", AttackFiller);
  v.field("DefenceFiller", DefenceFiller);
  v.field("Lock", Lock);
  v.field("PlayerLevel", PlayerLevel);
}

SelectedCharacter& gameplay::selected() const { return world().system<SelectedCharacter>(); }

int gameplay::lockable() const {
  const int n = selected().count;
  return n == 1 || n == 2 ? n : 0;
}

int* gameplay::flagOf(int character) {
  if (character == 1) return &purchasedcar1;
  if (character == 2) return &purchasedcar2;
  return nullptr;
}

void gameplay::readScoreAndFlags() {
  const PrefStore& prefs = world().prefs();
  scorecount = keys::kTotalScore.get(prefs);
  purchasedcar1 = keys::kCar1.get(prefs);
  purchasedcar2 = keys::kCar2.get(prefs);
}

void gameplay::showScore() {
  if (score) score->text = std::to_string(scorecount);
}

void gameplay::Start() {
  World& w = world();
  if (cam && pos2) journeyLength = math::distance(cam->transform().position(), pos2->transform().position());
  startTime = w.time().time();
  w.time().setTimeScale(1);
  selected().count = 0;
  p = q = 0;
  leaving_ = false;
  audio = Ref<AudioSource>(getComponent<AudioSource>());
  if (audio) audio->volume = 1;
  setShown(buycar, false);
  setShown(notEnoughscr, false);
  setShown(notavail, false);
  readScoreAndFlags();
  showScore();
  bikesoff();
  showModel(0, true);
  setShown(buy, false);
  setShown(Lock, false);
  setShown(prices, false);
  Bikes0();
}

void gameplay::Update() {
  World& w = world();
  if (AppServices::of(w).platform() == Platform::Android && w.input().getKey(kBackKey)) {
    w.system<SceneManager>().loadScene(kMenuScene);
  }
  const int n = selected().count;
  const Ref<GameObject>* poses[kCharacters] = {&pos1, &pos2, &pos3};
  if (!cam || n < 0 || n >= kCharacters || !*poses[n]) return;
  const Transform& target = (*poses[n])->transform();
  Transform& camera = cam->transform();
  const float f = glideFraction(w.time().time() - startTime, speed, journeyLength);
  camera.setPosition(math::lerp(camera.position(), target.position(), f));
  camera.setRotation(target.rotation());
}

void gameplay::Play_ButtonClickSound() {
  if (audio) audio->playOneShot(sound_touch, kClickVolume);
}

void gameplay::setBars(int character) {
  const Offer& o = offer(character);
  setFill(HealthFiller, o.health);
  setFill(SpeedFiller, o.speed);
  setFill(AttackFiller, o.attack);
  setFill(DefenceFiller, o.defence);
}

void gameplay::showPlayOnly() {
  setShown(prices, false);
  setShown(buy, false);
  setShown(Lock, false);
  setShown(play, true);
}

void gameplay::display(int character) {
  if (character == 0) {
    setBars(0);
    showPlayOnly();
    return;
  }
  const int* flag = flagOf(character);
  if (!flag) return;
  if (*flag != 0 && *flag != 1) {
    world().console().log("\"" + std::string(keyOf(character).name) + "\" holds " + std::to_string(*flag) +
                          ", neither locked nor bought: the buttons stay as they are");
    return;
  }
  setBars(character);
  if (*flag == 1) {
    showPlayOnly();
    return;
  }
  const Offer& o = offer(character);
  setShown(prices, true);
  if (carprice) carprice->text = o.price;
  if (PlayerLevel) PlayerLevel->text = o.hint;
  setShown(buy, true);
  setShown(Lock, true);
  setShown(play, false);
}

void gameplay::showModel(int character, bool shown) {
  if (character < 0 || static_cast<std::size_t>(character) >= bikes.size()) {
    world().console().log("Character " + std::to_string(character) + " has no model in bikes (" +
                          std::to_string(bikes.size()) + " entries); skipped");
    return;
  }
  setShown(bikes[static_cast<std::size_t>(character)], shown);
}

void gameplay::bikesoff() {
  for (const Ref<GameObject>& model : bikes) setShown(model, false);
}

void gameplay::nextteam() {
  Play_ButtonClickSound();
  if (p >= kCharacters - 1) return;
  q = p;
  ++p;
  selected().count = p;
  world().console().log("Count : " + std::to_string(p));
  display(p);
  showModel(p, true);
  showModel(q, false);
  playAnimAndSound();
}

void gameplay::backteam() {
  Play_ButtonClickSound();
  if (p <= 0) return;
  q = p;
  --p;
  selected().count = p;
  display(p);
  showModel(p, true);
  showModel(q, false);
  playAnimAndSound();
}

void gameplay::playAnimAndSound() {
  const SelectedCharacter& chosen = selected();
  if (auto model = chosen.indexInto(bikes.size(), "bikes"); model && bikes[*model]) {
    auto* animator = bikes[*model]->getComponentInChildren<Animator>();
    if (auto state = chosen.indexInto(playerSelectAnimName.size(), "playerSelectAnimName"); animator && state)
      animator->play(playerSelectAnimName[*state]);
  }
  // The sounds are optional: a short or empty list plays nothing, without a line.
  const auto n = static_cast<std::size_t>(chosen.count);
  if (chosen.count >= 0 && n < selectedSound.size() && !selectedSound[n].empty() && audio)
    audio->playOneShot(selectedSound[n], 1);
}

void gameplay::bikeselect() {
  Play_ButtonClickSound();
  const int n = lockable();
  if (n == 0) {
    setShown(buy, false);
    setShown(play, true);
    return;
  }
  setShown(scorecount >= offer(n).cost ? buycar : notEnoughscr, true);
  setShown(maincanvas, false);
}

void gameplay::BUYCAR() {
  Play_ButtonClickSound();
  readScoreAndFlags();
  setShown(buycar, false);
  setShown(maincanvas, true);
  const int n = lockable();
  if (n == 0) return;
  // The stored values decide, not the panel: a second tap finds the character bought.
  if (*flagOf(n) == 1) {
    world().console().log("Character " + std::to_string(n) + " is bought already: nothing is spent");
    return;
  }
  const int cost = offer(n).cost;
  if (scorecount < cost) {
    world().console().log("TotalScore " + std::to_string(scorecount) + " is below the price " +
                          std::to_string(cost) + ": nothing is bought");
    return;
  }
  PrefStore& prefs = world().prefs();
  keyOf(n).set(prefs, 1);
  keys::kTotalScore.set(prefs, scorecount - cost);
  readScoreAndFlags();
  showScore();
  showPlayOnly();
}

void gameplay::DNTBUYCAR() {
  Play_ButtonClickSound();
  setShown(buycar, false);
  setShown(maincanvas, true);
}

void gameplay::OK() {
  Play_ButtonClickSound();
  setShown(buycar, false);
  setShown(notEnoughscr, false);
  setShown(maincanvas, true);
}

void gameplay::PopUpOk() {
  setShown(notavail, false);
  setShown(maincanvas, true);
}

void gameplay::buyflycar() {
  setShown(notEnoughscr, true);
  setShown(maincanvas, false);
}

void gameplay::watchVideo() {
  Play_ButtonClickSound();
  const bool shown = showRewardedVideo(*this, kVideoPlacement, [this](AdResult result) {
    deliverVideoResult(world(), result, {[this] { ifVideoWatched(); }, [this] { ifVideoNotWatched(); }});
  });
  if (!shown) world().console().log("No rewarded video is ready: the character stays as it is");
}

void gameplay::ifVideoWatched() {
  readScoreAndFlags();
  setShown(buycar, false);
  if (const int n = lockable()) {
    keyOf(n).set(world().prefs(), 1);
    readScoreAndFlags();
  }
  showScore();
  setShown(buy, false);
  setShown(Lock, false);
  setShown(play, true);
  setShown(notEnoughscr, false);
  setShown(maincanvas, true);
}

// The shown locked character may be played on this visit; the key keeps it locked for
// later ones. A bought character keeps its key.
void gameplay::ifVideoNotWatched() {
  readScoreAndFlags();
  setShown(buycar, false);
  if (const int n = lockable(); n != 0 && *flagOf(n) != 1) {
    keyOf(n).set(world().prefs(), 0);
    readScoreAndFlags();
  }
  showScore();
  setShown(buy, false);
  setShown(Lock, false);
  setShown(play, true);
}

void gameplay::playlevel() {
  Play_ButtonClickSound();
  if (leaving_) return;
  leaving_ = true;
  startRoutine(delayPlay());
}

Routine gameplay::delayPlay() {
  setShown(MainPanel, false);
  co_await WaitSeconds{kPlayDelay};
  world().system<SceneManager>().loadScene(kLevelSelectScene);
  world().time().setTimeScale(1);
}

}  // namespace story
