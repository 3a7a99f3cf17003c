#pragma once
// The story game's main menu (scene "MainMenu"). When it starts it hides its buttons and
// shows them again by name: the reset and exit buttons after 2 s, play after 4 s. Play
// shows the splash ad and loads the next scene in build order (the character selection);
// reset clears the progress keys but "Quest" and "petno"; the back key held opens the exit
// screen with the further network's interstitial. Every button but `yt` plays the click
// sound first.
//
// The store links take the product settings of Constants; while no package id is set the
// rating link is not opened (a console line says so).
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/packages/FurtherInterstitial.h"

namespace story {

class mainmenu : public engine::Component {
 public:
  static constexpr const char* kTypeName = "mainmenu";
  static constexpr float kResetShowDelay = 2;
  static constexpr float kPlayShowDelay = 4;
  static constexpr float kClickVolume = 0.7f;
  static void Describe(engine::TypeBuilder<mainmenu>& t);
  void Fields(engine::FieldVisitor& v) override;

  void Start() override;
  void Update() override;

  // Buttons.
  void PlayLevel();
  void Reset();
  void Exitscreen();
  void Exit();
  void noexit();
  void Rateus();
  void more();
  void fb();
  void twitter();
  void yt();
  void Play_ButtonClickSound();
  // Called by name after the start.
  void ResetShow();
  void PlayShow();

  engine::Ref<engine::GameObject> exitscreen;
  std::string sound_touch;
  engine::Ref<engine::GameObject> Playbutton, Resetbutton, Exitbutton;

  // Found when the menu starts.
  engine::Ref<engine::FurtherInterstitial> extraInterstitial;
  engine::Ref<engine::AudioSource> audio;
};

}  // namespace story
