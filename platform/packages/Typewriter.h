#pragma once
// Reveals a text one character at a time, at a rate in scaled game time, so a pause holds
// it. What is shown so far goes to an output callback (a text on a canvas, a label) and
// can also be read back. Characters are UTF-8 code points, never split.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {

class Typewriter : public Component {
 public:
  static constexpr const char* kTypeName = "Typewriter";
  static void Describe(TypeBuilder<Typewriter>& t);
  void Fields(FieldVisitor& v) override;

  // Characters revealed per second of scaled time; 0 or less shows a text at once.
  float charactersPerSecond = 30;

  using Output = std::function<void(const std::string& shown)>;
  // Receives the revealed part each time it grows (and the empty text when typing starts).
  // The callback must not outlive what it writes to: capture a Ref, not a pointer.
  void setOutput(Output output) { output_ = std::move(output); }

  // Starts typing `text` from its first character, replacing any text being typed.
  void type(const std::string& text);
  // Shows the whole text now and stops typing.
  void finish();
  bool isTyping() const;

  const std::string& text() const { return text_; }
  const std::string& shown() const { return shown_; }

 private:
  Routine Reveal(unsigned run);
  void show(std::size_t bytes);

  std::string text_;
  std::string shown_;
  Output output_;
  RoutineId routine_ = 0;
  unsigned runs_ = 0;  // bumped by every start and finish, so a superseded reveal stops
};

}  // namespace engine
