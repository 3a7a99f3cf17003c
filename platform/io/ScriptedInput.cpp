#include "platform/core/Input.h"
#include "platform/core/Text.h"
#include "platform/io/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/io/TextFile.h"

namespace engine {

namespace {

// Runs of spaces and tabs count as one gap, so no word is empty. The words are views into the
// line, so whatever must outlive it is copied into a string by parse.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be used up: "12x" stops at the x and is refused, as are an empty word, a
// leading plus sign and a value out of range for T.
template <class T>
bool parseNumber(std::string_view word, T& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// from_chars also reads "inf" and "nan" as floats; the finite check keeps them out of positions
// and axes.
bool parseCoordinate(std::string_view word, float& out) { return parseNumber(word, out) && std::isfinite(out); }


std::string lowerCase(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

}  // namespace

ScriptedInput::ScriptedInput(std::string_view text, std::string sourceName, Console& console)
    : sourceName_(std::move(sourceName)), console_(console) {
  int lineNumber = 0;
  std::size_t pos = 0;
  // With <=, text that ends in a newline yields one last empty line, which is skipped as blank.
  // For "a\n" pos goes 0, 2, 3, and 3 is past the size of 2, so the loop ends.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // The cut comes before words are split, so a # cannot be part of a name or of typed text.
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // parse reads the first word unchecked, so a blank line must not reach it.
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    Command c;
    std::string why;
    if (parse(line, c, why))
      commands_.push_back(std::move(c));
    else
      console_.log("Input script " + sourceName_ + " line " + std::to_string(lineNumber) + " skipped: " + why);
  }
  // The sort is stable so that commands for the same frame run in script order, such as a press
  // and then a release.
  std::stable_sort(commands_.begin(), commands_.end(),
                   [](const Command& a, const Command& b) { return a.frame < b.frame; });
}

// The result is never null: an unreadable file gives a script without commands.
std::unique_ptr<ScriptedInput> ScriptedInput::fromFile(const std::filesystem::path& file, Console& console) {
  std::string text;
  if (!readTextFile(file, text)) {
    console.log("Input script " + file.string() + " cannot be read; running without scripted input");
    return std::make_unique<ScriptedInput>(std::string_view{}, file.string(), console);
  }
  return std::make_unique<ScriptedInput>(text, file.string(), console);
}

// Needs a line with at least one word. On false, out may be partly filled, and the caller drops
// it.
bool ScriptedInput::parse(std::string_view line, Command& out, std::string& why) {
  const auto w = splitWords(line);
  if (w[0] != "at") {
    why = "a command starts with \"at FRAME\"";
    return false;
  }
  if (w.size() < 3) {
    why = "no command after the frame";
    return false;
  }
  if (!parseNumber(w[1], out.frame) || out.frame < 0) {
    why = "frame " + inQuotes(w[1]) + " is not a whole number of 0 or more";
    return false;
  }
  const std::string_view cmd = w[2];
  // Words after the command: "at 3 axis Horizontal 0.5" has five words, so args is 2 and the
  // arguments are w[3] and w[4].
  const std::size_t args = w.size() - 3;
  auto wrongCount = [&](const char* form) {
    why = inQuotes(cmd) + " takes " + form;
    return false;
  };

  if (cmd == "press" || cmd == "release") {
    if (args != 1) return wrongCount("a button name");
    out.op = cmd == "press" ? Op::Press : Op::Release;
    out.name = std::string(w[3]);
    return true;
  }
  if (cmd == "key") {
    // The count is tested first, so w[3] is read only when it exists.
    if (args < 2 || (w[3] != "down" && w[3] != "up")) return wrongCount("\"down\" or \"up\" and a key name");
    out.op = w[3] == "down" ? Op::KeyDown : Op::KeyUp;
    // Key names may hold spaces ("left shift"): the name is the rest of the words.
    std::string name(w[4]);
    for (std::size_t i = 5; i < w.size(); ++i) {
      name += ' ';
      name += w[i];
    }
    // Only key names are lowered; button, axis and joystick names keep their case.
    out.name = lowerCase(std::move(name));
    return true;
  }
  if (cmd == "axis") {
    if (args != 2) return wrongCount("an axis name and a value");
    if (!parseCoordinate(w[4], out.x)) {
      why = "axis value " + inQuotes(w[4]) + " is not a number";
      return false;
    }
    out.op = Op::Axis;
    out.name = std::string(w[3]);
    return true;
  }
  if (cmd == "pointer" || cmd == "click") {
    if (args != 2) return wrongCount("x and y");
    if (!parseCoordinate(w[3], out.x) || !parseCoordinate(w[4], out.y)) {
      why = "position " + inQuotes(std::string(w[3]) + " " + std::string(w[4])) + " is not two numbers";
      return false;
    }
    out.op = cmd == "pointer" ? Op::Pointer : Op::Click;
    return true;
  }
  if (cmd == "mouse") {
    if (args != 2 || (w[3] != "down" && w[3] != "up")) return wrongCount("\"down\" or \"up\" and a button 0 to 2");
    if (!parseNumber(w[4], out.button) || out.button < 0 || out.button > 2) {
      why = "mouse button " + inQuotes(w[4]) + " is not 0, 1 or 2";
      return false;
    }
    out.op = w[3] == "down" ? Op::MouseDown : Op::MouseUp;
    return true;
  }
  if (cmd == "joystick") {
    if (args != 3) return wrongCount("a joystick name, x and y");
    if (!parseCoordinate(w[4], out.x) || !parseCoordinate(w[5], out.y)) {
      why = "joystick axes " + inQuotes(std::string(w[4]) + " " + std::string(w[5])) + " are not two numbers";
      return false;
    }
    out.op = Op::Joystick;
    out.name = std::string(w[3]);
    return true;
  }
  if (cmd == "type") {
    if (args < 1) return wrongCount("the text to type");
    out.op = Op::Type;
    out.name = std::string(w[3]);
    // Words are joined with single spaces, so wider gaps or tabs in the script are not typed as
    // written.
    for (std::size_t i = 4; i < w.size(); ++i) {
      out.name += ' ';
      out.name += w[i];
    }
    return true;
  }
  if (cmd == "quit") {
    if (args != 0) return wrongCount("nothing");
    out.op = Op::Quit;
    return true;
  }
  why = "unknown command " + inQuotes(cmd);
  return false;
}

void ScriptedInput::feed(Input& input, std::int64_t frame, double /*unscaledTime*/) {
  // The release comes before this frame's commands, so a click at frame 10 is let go before one at
  // frame 11 presses again. A negative clickFrame_ means no click is waiting.
  if (clickFrame_ >= 0 && frame > clickFrame_) {
    input.setMouseButton(0, false);
    clickFrame_ = -1;
  }
  while (next_ < commands_.size() && commands_[next_].frame <= frame) run(input, commands_[next_++], frame);
}

void ScriptedInput::run(Input& input, const Command& c, std::int64_t frame) {
  switch (c.op) {
    case Op::Press: input.setButton(c.name, true); break;
    case Op::Release: input.setButton(c.name, false); break;
    case Op::KeyDown: input.setKey(c.name, true); break;
    case Op::KeyUp: input.setKey(c.name, false); break;
    case Op::Axis: input.setAxis(c.name, c.x); break;
    case Op::Pointer: input.setMousePosition({c.x, c.y}); break;
    case Op::Click:
      input.setMousePosition({c.x, c.y});
      input.setMouseButton(0, true);
      clickFrame_ = frame;  // released at the next frame fed, also when this one ran late
      break;
    case Op::MouseDown: input.setMouseButton(c.button, true); break;
    case Op::MouseUp: input.setMouseButton(c.button, false); break;
    case Op::Type: input.typeText(c.name); break;
    case Op::Joystick:
      if (joystick_) {
        joystick_(c.name, {c.x, c.y});
      } else if (!reportedNoJoystick_) {
        // Set once and not cleared here, so a script full of joystick commands logs a single line.
        reportedNoJoystick_ = true;
        console_.log("Input script " + sourceName_ + ": no joystick takes joystick commands; they are ignored");
      }
      break;
    case Op::Quit:
      // The flag is set before the callback, which is optional, so the request is recorded either
      // way.
      quitRequested_ = true;
      if (quit_) quit_();
      break;
  }
}

}  // namespace engine
