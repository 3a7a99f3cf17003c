#include "platform/packages/Typewriter.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// Byte offset just past the code point that starts at `at`.
std::size_t nextCodePoint(const std::string& s, std::size_t at) {
  if (at >= s.size()) return s.size();
  // Steps over the first byte, then over continuation bytes (10xxxxxx): a two-byte character at 0
  // gives 2.
  ++at;
  while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
  return at;
}
}  // namespace

void Typewriter::Describe(TypeBuilder<Typewriter>& t) {
  t.op("Type", &Typewriter::type).op("Finish", &Typewriter::finish);
}

void Typewriter::Fields(FieldVisitor& v) { v.field("charactersPerSecond", charactersPerSecond); }

void Typewriter::type(const std::string& text) {
  const unsigned run = ++runs_;
  if (routine_) stopRoutine(routine_);
  routine_ = 0;
  text_ = text;
  // A hidden text or an instant rate has nothing to animate.
  if (!(charactersPerSecond > 0) || !std::isfinite(charactersPerSecond) || !gameObject().activeInHierarchy()) {
    show(text_.size());
    return;
  }
  show(0);
  // If the callback in show(0) started another text, starting this one too would overwrite that
  // routine's id.
  if (run == runs_ && !text_.empty()) routine_ = startRoutine(Reveal(run));
}

void Typewriter::finish() {
  ++runs_;
  if (routine_) stopRoutine(routine_);
  routine_ = 0;
  if (shown_.size() != text_.size()) show(text_.size());
}

bool Typewriter::isTyping() const { return routine_ != 0 && world().routineRunning(routine_); }

void Typewriter::show(std::size_t bytes) {
  shown_.assign(text_, 0, bytes);
  if (output_) output_(shown_);
}

Routine Typewriter::Reveal(unsigned run) {
  double elapsed = 0;
  double revealed = 0;  // code points
  std::size_t bytes = 0;
  while (bytes < text_.size()) {
    co_await NextFrame{};
    elapsed += world().time().deltaTime();
    // At 30 per second, 0.05 s gives 1.5, so one character is due.
    const double due = std::floor(elapsed * charactersPerSecond);
    // A rate that drops to 0 or less midway shows the rest at once.
    std::size_t end = charactersPerSecond > 0 ? bytes : text_.size();
    while (revealed < due && end < text_.size()) {
      end = nextCodePoint(text_, end);
      ++revealed;
    }
    if (end != bytes) {
      bytes = end;
      show(bytes);
      if (run != runs_) co_return;  // the output callback started another text
    }
  }
  routine_ = 0;
}

}  // namespace engine
