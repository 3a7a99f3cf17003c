#include "story/levels/menus/mainmenu.h"

#include "common/Show.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/packages/AppServices.h"
#include "platform/scenes/SceneManager.h"
#include "platform/view/Screen.h"
#include "story/levels/menus/Constants.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;
using common::show;

namespace story {

namespace {
constexpr const char* kBackKey = "escape";
}  // namespace

void mainmenu::Describe(TypeBuilder<mainmenu>& t) {
  t.op("PlayLevel", &mainmenu::PlayLevel)
      .op("Reset", &mainmenu::Reset)
      .op("Exitscreen", &mainmenu::Exitscreen)
      .op("Exit", &mainmenu::Exit)
      .op("noexit", &mainmenu::noexit)
      .op("Rateus", &mainmenu::Rateus)
      .op("more", &mainmenu::more)
      .op("fb", &mainmenu::fb)
      .op("twitter", &mainmenu::twitter)
      .op("yt", &mainmenu::yt)
      .op("Play_ButtonClickSound", &mainmenu::Play_ButtonClickSound)
      .op("ResetShow", &mainmenu::ResetShow)
      .op("PlayShow", &mainmenu::PlayShow);
}

void mainmenu::Fields(FieldVisitor& v) {
  v.field("exitscreen", exitscreen);
  v.field("sound_touch", sound_touch);
  v.field("Playbutton", Playbutton);
  v.field("Resetbutton", Resetbutton);
  v.field("Exitbutton", Exitbutton);
}

void mainmenu::Start() {
  World& w = world();
  extraInterstitial = Ref<FurtherInterstitial>(w.findObjectOfType<FurtherInterstitial>());
  PrefStore& prefs = w.prefs();
  if (!prefs.hasKey(keys::kTutorial.name)) keys::kTutorial.set(prefs, 1);
  show(Playbutton, false);
  show(Resetbutton, false);
  show(Exitbutton, false);
  w.time().setTimeScale(1);
  invoke("ResetShow", kResetShowDelay);
  invoke("PlayShow", kPlayShowDelay);
  audio = Ref<AudioSource>(getComponent<AudioSource>());
  if (audio) audio->volume = 1;
  w.system<Screen>().setOrientation(ScreenOrientation::LandscapeLeft);
  show(exitscreen, false);
}

// Held, not pressed: the screen being shown is what keeps it from opening twice. Without an
// exit screen there is nothing to open.
void mainmenu::Update() {
  // Closing the screen while the key is still down opens it again on the next Update.
  if (exitscreen && !exitscreen->activeSelf() && world().input().getKey(kBackKey)) Exitscreen();
}

void mainmenu::Play_ButtonClickSound() {
  if (audio) audio->playOneShot(sound_touch, kClickVolume);
}

void mainmenu::PlayLevel() {
  Ads::of(world()).showSplash();
  Play_ButtonClickSound();
  auto& scenes = world().system<SceneManager>();
  const int here = scenes.activeSceneBuildIndex();
  // Without this return an index of -1 would give -1 + 1 = 0 and load the first scene of the build
  // list.
  if (here < 0) {
    world().console().log("The menu's scene \"" + scenes.activeSceneName() +
                          "\" is not in the build list: Play has no next scene to load");
    return;
  }
  scenes.loadScene(here + 1);
}

void mainmenu::Reset() {
  Play_ButtonClickSound();
  PrefStore& prefs = world().prefs();
  keys::kSavedQuest.set(prefs, 0);
  // The same value Start stores when the key is missing.
  keys::kTutorial.set(prefs, 1);
  // Removed rather than set to 0, so hasKey reports it as absent afterwards.
  keys::kFreeModeLock.remove(prefs);
  for (const keys::IntKey& car : {keys::kCar1, keys::kCar2, keys::kCar3}) car.set(prefs, 0);
  keys::kTotalScore.set(prefs, 0);
}

void mainmenu::Exitscreen() {
  if (extraInterstitial) extraInterstitial->Show();
  Play_ButtonClickSound();
  show(exitscreen, true);
}

void mainmenu::Exit() {
  Play_ButtonClickSound();
  AppServices::of(world()).quit();
}

void mainmenu::noexit() {
  Play_ButtonClickSound();
  show(exitscreen, false);
}

void mainmenu::Rateus() {
  Play_ButtonClickSound();
  const std::string url = Constants::of(world()).rateUrl();
  if (url.empty()) {
    world().console().log("No store package id is set: the rating link is not opened");
    return;
  }
  AppServices::of(world()).openUrl(url);
}

void mainmenu::more() {
  Play_ButtonClickSound();
  AppServices::of(world()).openUrl(Constants::of(world()).MORE_APPS_URL());
}

void mainmenu::fb() { Play_ButtonClickSound(); }

void mainmenu::twitter() { Play_ButtonClickSound(); }

void mainmenu::yt() {}

void mainmenu::ResetShow() {
  show(Resetbutton, true);
  show(Exitbutton, true);
  world().console().log("Main menu: reset and exit buttons shown");
}

void mainmenu::PlayShow() {
  show(Playbutton, true);
  world().console().log("Main menu: play button shown");
}

}  // namespace story
