#pragma once
// A character that talks: while the player stands in its trigger zone a talk button shows;
// "e" (or the button, or "Next") opens the pages of four lines one after another, each typed
// out a character per `delay` real seconds (so typing runs while the game is paused). A
// press while typing completes the page; the press after the last page closes the talk and
// sends `sendMessageWhenDone` to the character's own object. A page pauses the game unless
// `freezeTime` is off; like every role-playing window a talk opens only while the game runs.
// Characters are typed byte by byte (the game's texts are plain ASCII).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"
#include "common/records/TextDialogue.h"

namespace rpg {

class Dialogue : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Dialogue";
  static constexpr int kLines = 4;
  static void Describe(engine::TypeBuilder<Dialogue>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void AnimateText(const std::string& l1, const std::string& l2, const std::string& l3, const std::string& l4);
  void NextPage();
  void CloseTalk();

  std::vector<common::TextDialogue> message = std::vector<common::TextDialogue>(1);
  engine::Texture button;
  engine::Texture textWindow;
  bool enter = false;
  bool showGui = false;
  int s = 0;  // pages opened so far
  engine::Ref<engine::GameObject> player;
  std::string sendMessageWhenDone;
  engine::GuiStyle textStyle;
  std::vector<std::string> str = std::vector<std::string>(kLines);  // the lines typed so far
  int line = 0;
  float wait = 0;
  float delay = 0.05f;
  bool begin = false;
  int i = 0;
  std::vector<std::string> wordComplete = std::vector<std::string>(kLines);
  bool freezeTime = true;

 private:
  void TypeOne();
  int pages() const { return static_cast<int>(message.size()); }
};

}  // namespace rpg
