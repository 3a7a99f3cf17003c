// One story-level frame, headless: the player holding "attack" (combos, carriers, the
// state-machine feed, the movement and the move joystick), the HUD bars and the enemy bar,
// and a number of gang members each with a carrier in flight (they fly away from the
// player, so none of them ends). Arg: the number of fighters.
//
// And a frame of the real level world "MainScene" in a fight: quest 6 played past its intro,
// the player in among the zone's gang of five holding the combo while they punch back (none
// of them can fall, so every frame is a frame of the fight), with the whole HUD.
//
// And a load of "MainScene" as each quest and each restart does it: the whole load, and the
// loaded level's navigation mesh built again, as a restart does (the process keeps the mesh
// it built, so this is the cost of finding it again, not of building it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Joysticks.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/CanvasEvents.h"
#include "story/levels/LevelTypes.h"
#include "story/player/PlayerTypes.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/anim/PlayerMecanimAnimationC.h"
#include "story/player/carriers/BulletShotC.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/combat/AttackTriggerC.h"
#include "story/player/hud/DamagePopupC.h"
#include "story/player/hud/HealthBarC.h"
#include "story/player/hud/ShowEnemyHealthC.h"
#include "story/player/movement/JoystickEvent.h"
#include "story/player/movement/PlayerInputControllerC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

// Both carriers come from this one recipe and differ only in name and duration. The returned
// template stays in the world and is only the source of copies, so a change to it must be made
// before the first instantiate.
GameObject& carrierTemplate(World& world, const std::string& name, GameObject& popup, float duration) {
  GameObject& t = world.createTemplate(name);
  t.addComponent<story::BulletStatusC>()->Popup = Ref<GameObject>(popup);
  t.addComponent<SphereCollider>()->setTrigger(true);
  t.addComponent<Rigidbody>();
  auto* shot = t.addComponent<story::BulletShotC>();
  shot->Speed = 6;
  shot->duration = duration;
  return t;
}

void buildLevel(World& world, int fighters) {
  world.createObject("Ground").addComponent<GroundCollider>();
  // Made before the carriers, because each carrier template keeps a reference to it.
  GameObject& popup = world.createTemplate("DamagePopup");
  popup.addComponent<story::DamagePopupC>();
  GameObject& punch = carrierTemplate(world, "Punch", popup, 0.4f);
  // The huge duration keeps every claw in flight through the whole run, so the carrier load does
  // not shrink while frames are being timed.
  GameObject& claw = carrierTemplate(world, "Claw", popup, 1e6f);

  // The player is assembled outside play and enters it through addToPlay below, once the
  // animator's states, the combo and the attack point are all set.
  GameObject& p = world.createDetached("Player", world.currentScene());
  p.transform().setPosition({0, 1.1f, 0});
  p.addComponent<story::StatusC>();
  p.addComponent<CharacterController>();
  p.addComponent<CharacterMotor>();
  Animator* machine = p.addComponent<Animator>();
  AnimatorLayer base;
  // The five jab names have to match attackCombo below. Only the names are filled in; everything
  // else in a state keeps its default.
  for (const char* name : {"Idle", "jumping", "jab1", "jab2", "jab3", "jab4", "jab5"}) {
    AnimatorState s;
    s.name = name;
    base.states.push_back(s);
  }
  machine->layers = {base};
  auto* attack = p.addComponent<story::AttackTriggerC>();
  attack->attackCombo = {"jab1", "jab2", "jab3", "jab4", "jab5"};
  attack->attackPrefab = Ref<GameObject>(punch);
  attack->useMecanim = true;
  attack->whileAttack = common::whileAtk::WalkFree;
  p.addComponent<story::PlayerMecanimAnimationC>();
  p.addComponent<story::PlayerInputControllerC>();
  auto* bar = p.addComponent<story::ShowEnemyHealthC>();
  bar->border.name = "enemy_frame";
  bar->hpBar.name = "enemy_hp";
  GameObject& point = world.createDetached("AttackPoint", world.currentScene());
  point.transform().setParent(&p.transform(), false);
  // Set after the parenting, so it is relative to the player: with the player at (0, 1.1, 0) and
  // unturned, the point lies at (0, 1.1, 1).
  point.transform().setLocalPosition({0, 0, 1});
  attack->attackPoint = Ref<GameObject>(point);
  p.addComponent<story::JoystickEvent>();
  world.addToPlay(p, false);
  p.setTag("Player");

  auto* stick = world.createObject("MoveJoystick").addComponent<Joystick>();
  // BM_StoryFrame sets its axes under this same constant.
  stick->joystickName = story::JoystickEvent::kMoveJoystick;
  stick->target = Ref<GameObject>(p);
  attack->touchJoystick = Ref<Joystick>(*stick);

  GameObject& hud = world.createObject("Hud");
  auto* bars = hud.addComponent<story::HealthBarC>();
  bars->player = Ref<GameObject>(p);
  bars->maxHpBar.name = "hud_frame";
  bars->hpBar.name = "hud_hp";
  bars->mpBar.name = "hud_mp";
  bars->expBar.name = "hud_exp";

  // Gang members behind the player in rows; their claws fly further away from it.
  for (int i = 0; i < fighters; ++i) {
    GameObject& f = world.createObject("Gangster");
    f.setTag("Enemy");
    // Twenty fighters to a row, 2 units apart, from x = -19 to 19; the integer division picks the
    // row. Fighter 25 is in column 5 of row 1, at x = -9, z = -7.
    const Vec3 at{static_cast<float>(i % 20) * 2 - 19, 0, -5 - static_cast<float>(i / 20) * 2};
    f.transform().setPosition(at);
    // Half a turn about y points the fighter towards -z, away from the player. The claw below
    // takes the same rotation and starts one unit up and one unit ahead of the fighter.
    f.transform().setRotation(math::euler(0, 180, 0));
    f.addComponent<story::StatusC>();
    f.addComponent<CharacterController>();
    if (GameObject* shot = world.instantiate(claw, at + Vec3{0, 1, -1}, f.transform().rotation()))
      shot->getComponent<story::BulletStatusC>()->Setting(5, 0, "Enemy", Ref<GameObject>(f));
  }
  // Needs at least one fighter, since the result of find is dereferenced; the smallest Arg is 30.
  bar->GetHP(100, Ref<GameObject>(*world.find("Gangster")), "Gangster");
}

// One world serves the whole run and is never reset, so the iterations time successive frames of
// the same fight.
void BM_StoryFrame(benchmark::State& state) {
  World world;
  buildLevel(world, static_cast<int>(state.range(0)));
  world.input().setButton("attack", true);
  Joysticks::of(world).setAxes(story::JoystickEvent::kMoveJoystick, 0, 0.3f);
  // The button and stick are already held during this untimed second, so the level's first frames
  // and the opening of the combo stay out of the measurement.
  world.runSeconds(1);
  for (auto _ : state) world.step();
  // What the frame carried: carriers in flight and the player's combo hits so far.
  int inFlight = 0;
  // Counted once after the last frame, so it is a snapshot and not an average. Matching the
  // "(Clone)" names leaves out the templates themselves.
  for (GameObject* o : world.allObjects())
    if (o->name() == "Claw(Clone)" || o->name() == "Punch(Clone)") ++inFlight;
  state.counters["carriers"] = inFlight;
  state.counters["comboHit"] = world.find("Player")->getComponent<story::AttackTriggerC>()->c;
}
BENCHMARK(BM_StoryFrame)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

constexpr int kFightQuest = 6;  // its zone holds five fighters
constexpr int kEndless = 1000000;

void registerStory(World& world) {
  TypeRegistry types(world.console());
  registerEngineTypes(types);
  story::registerPlayerTypes(types);
  story::registerLevelTypes(types);
  world.system<SceneManager>().setFolder(GAME_SCENES_DIR);
}

// "MainScene" loaded for the fight quest; false (the benchmark skipped) when it did not load.
bool loadLevelWorld(World& world, benchmark::State& state) {
  story::keys::kQuest.set(world.prefs(), kFightQuest);
  if (world.system<SceneManager>().loadSceneNow("MainScene", false) != 0) return true;
  state.SkipWithError("MainScene did not load");
  return false;
}

void BM_LevelWorldFight(benchmark::State& state) {
  World world;
  registerStory(world);
  if (!loadLevelWorld(world, state)) return;
  world.runSeconds(5.5f);  // the intro
  clickButton(world, "StartOk");
  world.step();
  GameObject* player = world.findWithTag("Player");
  std::vector<story::StatusC*> gang;
  for (GameObject* enemy : world.findGameObjectsWithTag("Enemy")) gang.push_back(enemy->getComponent<story::StatusC>());
  if (!player || gang.size() != 5) {
    state.SkipWithError("no player or no gang of five");
    return;
  }
  auto endless = [](story::StatusC& s) { s.maxHealth = s.health = kEndless; };
  endless(*player->getComponent<story::StatusC>());
  for (story::StatusC* s : gang) endless(*s);
  player->transform().setPosition(gang.front()->transform().position() + Vec3{0, 0, 1.5f});
  world.runSeconds(3);  // in: the leader's shot, the instruction closed, the gang on the player
  clickButton(world, "InstructionOk");
  world.input().setButton("attack", true);
  world.runSeconds(2);
  for (auto _ : state) world.step();
  // That it was a fight: what each side lost over the whole run.
  int gangLost = 0;
  for (story::StatusC* s : gang) gangLost += kEndless - s->health;
  state.counters["objects"] = static_cast<double>(world.allObjects().size());
  state.counters["playerLost"] = kEndless - player->getComponent<story::StatusC>()->health;
  state.counters["gangLost"] = gangLost;
}
BENCHMARK(BM_LevelWorldFight)->Unit(benchmark::kMicrosecond);

void BM_LevelWorldLoad(benchmark::State& state) {
  World world;
  registerStory(world);
  for (auto _ : state) {
    if (!loadLevelWorld(world, state)) return;
    world.step();  // the surface builds its mesh as it starts
  }
  state.counters["objects"] = static_cast<double>(world.allObjects().size());
}
BENCHMARK(BM_LevelWorldLoad)->Unit(benchmark::kMillisecond);

void BM_LevelWorldNavigationBuild(benchmark::State& state) {
  World world;
  registerStory(world);
  if (!loadLevelWorld(world, state)) return;
  world.step();
  std::vector<NavMeshSurface*> surfaces = world.findObjectsOfType<NavMeshSurface>();
  if (surfaces.size() != 1) {
    state.SkipWithError("not one navigation surface");
    return;
  }
  bool built = true;
  for (auto _ : state) built = surfaces.front()->Build() && built;
  if (!built) state.SkipWithError("the mesh did not build");
}
BENCHMARK(BM_LevelWorldNavigationBuild)->Unit(benchmark::kMillisecond);

}  // namespace
