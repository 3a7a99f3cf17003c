#include "platform/ui/Gui.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/Input.h"

namespace engine {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

// Text fields count characters, not bytes: a name typed with accents must not be cut in the
// middle of a character.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characterCount(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuationByte(c); }));
}

// Cuts at the first byte of the first character over the limit, so the last kept one stays whole.
// With max 2, a one-byte, a two-byte and a one-byte character reach the limit at index 3, leaving
// three bytes.
void truncateCharacters(std::string& s, std::size_t max) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (continuationByte(s[i])) continue;
    if (count == max) {
      s.resize(i);
      return;
    }
    ++count;
  }
}

// Pops continuation bytes until the byte that starts the character is gone too; an empty string
// stays empty.
void eraseLastCharacter(std::string& s) {
  while (!s.empty()) {
    const char c = s.back();
    s.pop_back();
    if (!continuationByte(c)) return;
  }
}

}  // namespace

Rect clipRect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Spans 10 to 60 and 40 to 140 give x 40 and width 20; spans that do not meet give a negative
  // difference, raised to 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Gui::Gui(World& world)
    : color(kWhite), backgroundColor(kWhite), world_(world), screen_(world.system<Screen>()), skin_(&GuiSkin::defaults()) {
  // Made by its first use, perhaps inside an OnGUI hook: the pass that is running starts here.
  // (The screen is fetched here, once, so that no pass makes a system while the world
  // walks its systems.)
  ensurePass();
}

void Gui::beginGui() {
  // Dropping the flag forces a fresh start even if a control call has already opened a pass since
  // the last endGui.
  inPass_ = false;
  ensurePass();
}

void Gui::ensurePass() {
  if (inPass_) return;
  inPass_ = true;
  drawList_.clear();
  skin_ = &GuiSkin::defaults();
  color = backgroundColor = kWhite;
  nextTooltip_.clear();
  pressTaken_ = false;
  focusDrawn_ = focusPressed_ = false;

  Input& in = world_.input();
  const Vec2 mouse = in.mousePosition();
  // Flips y: on a screen 600 high, a mouse y of 590 becomes 10.
  pointer_ = {mouse.x, screen_.size().y - mouse.y};
  pressed_ = in.getMouseButtonDown(0);
  released_ = in.getMouseButtonUp(0);
  held_ = in.getMouseButton(0);
  // What the player typed this frame goes to the field that has the keyboard.
  if (focus_) typed_ = in.inputString();
}

void Gui::endGui() {
  if (!inPass_) return;
  // Must come first: the contents refill lastWindows_ and may set focusDrawn_, which the steps
  // below read.
  runWindows();
  // A drag of a window that was not drawn again is dropped: its owner closed it.
  std::erase_if(moves_, [this](const std::pair<int, Vec2>& m) {
    return std::none_of(lastWindows_.begin(), lastWindows_.end(), [&](const auto& w) { return w.first == m.first; });
  });
  // Runs after the controls have seen the release, so a press released over nothing is forgotten
  // here.
  if (!held_) {
    hot_.reset();
    dragWindow_ = GuiDrawItem::kNoWindow;
  }
  // The keyboard leaves a field that is no longer drawn or when the pointer is pressed elsewhere.
  if (focus_ && (!focusDrawn_ || (pressed_ && !focusPressed_))) focus_.reset();
  // ensurePass refills this only while a field has focus, so old text left here would go to the
  // next field clicked.
  typed_.clear();
  tooltip_ = nextTooltip_;
  inPass_ = false;
}

void Gui::runWindows() {
  lastWindows_.clear();
  // Index loop: a content may ask for further windows, which run after it.
  // A content runs with the skin and tints that were set when its window was asked for.
  const GuiSkin* const savedSkin = skin_;
  const Color savedColor = color, savedBackground = backgroundColor;
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    // Moved out because a content that asks for a window can reallocate windows_ and invalidate a
    // reference into it.
    PendingWindow w = std::move(windows_[i]);
    skin_ = w.skin;
    color = w.color;
    backgroundColor = w.background;
    currentWindow_ = w.id;
    currentWindowRect_ = w.rect;
    record(GuiDrawKind::Window, w.rect, w.caption, {}, {}, w.style ? *w.style : skin_->window);
    lastWindows_.emplace_back(w.id, w.rect);
    if (w.content) w.content(w.id);
    currentWindow_ = GuiDrawItem::kNoWindow;
  }
  skin_ = savedSkin;
  color = savedColor;
  backgroundColor = savedBackground;
  // Entries stay until here so that window() still finds the ids of windows already run and
  // refuses a duplicate asked for by a content.
  windows_.clear();
}

Rect Gui::toScreen(Rect local) const {
  if (currentWindow_ == GuiDrawItem::kNoWindow) return local;
  return {local.x + currentWindowRect_.x, local.y + currentWindowRect_.y, local.width, local.height};
}

bool Gui::over(Rect screen) const {
  if (!screen.contains(pointer_)) return false;
  // A control that sticks out of its window reacts only where the window covers it.
  if (currentWindow_ != GuiDrawItem::kNoWindow) return currentWindowRect_.contains(pointer_);
  // Windows lie on top of the controls outside them.
  return std::none_of(lastWindows_.begin(), lastWindows_.end(),
                      [this](const auto& w) { return w.second.contains(pointer_); });
}

// Returns true only in the pass that releases a press over the control that took it. The key uses
// the caller's rectangle, so a window that moves in between does not break the match, but a
// control whose own rectangle changes does.
bool Gui::clickable(Rect local, Rect screen) {
  const ControlKey key{currentWindow_, local};
  const bool inside = over(screen);
  if (pressed_ && inside && !pressTaken_) {
    // The first control to claim the press keeps it; later ones under the same point get nothing.
    pressTaken_ = true;
    hot_ = key;
  }
  if (released_ && hot_ && *hot_ == key) {
    hot_.reset();
    return inside;
  }
  return false;
}

void Gui::record(GuiDrawKind kind, Rect screen, std::string_view text, const std::string& texture,
                 const std::string& tooltip, const GuiStyle& style) {
  GuiDrawItem& item = drawList_.emplace_back();
  item.kind = kind;
  item.rect = screen;
  item.text = text;
  item.texture = texture;
  item.tooltip = tooltip;
  item.window = currentWindow_;
  item.fontSize = style.fontSize;
  item.alignment = style.alignment;
  item.textColor = style.textColor;
  // Tints are copied per item, so changing them affects only the controls called afterwards.
  item.color = color;
  item.background = backgroundColor;
}

void Gui::box(Rect rect, std::string_view text, const GuiStyle* style) {
  ensurePass();
  record(GuiDrawKind::Box, toScreen(rect), text, {}, {}, style ? *style : skin_->box);
}

void Gui::box(Rect rect, const Texture& image, const GuiStyle* style) {
  ensurePass();
  record(GuiDrawKind::Box, toScreen(rect), {}, image.name, {}, style ? *style : skin_->box);
}

void Gui::label(Rect rect, std::string_view text, const GuiStyle* style) {
  ensurePass();
  record(GuiDrawKind::Label, toScreen(rect), text, {}, {}, style ? *style : skin_->label);
}

bool Gui::button(Rect rect, std::string_view text, const GuiStyle* style) {
  ensurePass();
  const Rect screen = toScreen(rect);
  record(GuiDrawKind::Button, screen, text, {}, {}, style ? *style : skin_->button);
  return clickable(rect, screen);
}

bool Gui::button(Rect rect, const GuiContent& content, const GuiStyle* style) {
  ensurePass();
  const Rect screen = toScreen(rect);
  record(GuiDrawKind::Button, screen, content.text, content.image.name, content.tooltip,
         style ? *style : skin_->button);
  // Overwrites, so where controls overlap the last one called with a tooltip wins.
  if (!content.tooltip.empty() && over(screen)) nextTooltip_ = content.tooltip;
  return clickable(rect, screen);
}

void Gui::drawTexture(Rect rect, const Texture& image) {
  ensurePass();
  record(GuiDrawKind::Texture, toScreen(rect), {}, image.name, {}, skin_->box);
}

// Keeps no text between passes: the caller must store the result and pass it in again. Focus
// follows the window id and rectangle, so a field whose rectangle changes loses the keyboard.
std::string Gui::textField(Rect rect, std::string text, int maxLength, const GuiStyle* style) {
  ensurePass();
  const Rect screen = toScreen(rect);
  const ControlKey key{currentWindow_, rect};
  if (pressed_ && !pressTaken_ && over(screen)) {
    pressTaken_ = true;
    focus_ = key;
    focusPressed_ = true;
  }
  const bool limited = maxLength >= 0;
  // The clamp keeps a negative limit from becoming a huge unsigned number; max is not consulted
  // when there is no limit.
  const auto max = static_cast<std::size_t>(std::max(maxLength, 0));
  // The focusDrawn_ test stops a second field with the same key from receiving the same typing
  // again.
  if (focus_ && *focus_ == key && !focusDrawn_) {
    focusDrawn_ = true;
    // One character (a lead byte and its continuation bytes) at a time.
    for (std::size_t i = 0; i < typed_.size();) {
      std::size_t n = 1;
      while (i + n < typed_.size() && continuationByte(typed_[i + n])) ++n;
      const std::string_view ch(typed_.data() + i, n);
      i += n;
      const auto lead = static_cast<unsigned char>(ch[0]);
      // Backspace is tested first because the next branch drops control characters. With a limit
      // of 3 and "abc", typing "d" changes nothing, while backspace then "d" gives "abd".
      if (ch == "\b")
        eraseLastCharacter(text);
      else if (lead >= 0x20 && lead != 0x7F && !continuationByte(ch[0]) && (!limited || characterCount(text) < max))
        text += ch;
    }
  }
  // Applies without focus too, since the caller's own text may already be too long.
  if (limited) truncateCharacters(text, max);
  record(GuiDrawKind::TextField, screen, text, {}, {}, style ? *style : skin_->textField);
  return text;
}

Rect Gui::window(int id, Rect rect, std::function<void(int)> content, std::string_view caption,
                 const GuiStyle* style) {
  ensurePass();
  if (std::any_of(windows_.begin(), windows_.end(), [id](const PendingWindow& w) { return w.id == id; })) {
    world_.console().log("GUI window " + std::to_string(id) + " (\"" + std::string(caption) +
                         "\") drawn twice in one pass; the second is skipped");
    return rect;
  }
  auto move = std::find_if(moves_.begin(), moves_.end(), [id](const auto& m) { return m.first == id; });
  if (move != moves_.end()) {
    rect.x = move->second.x;
    rect.y = move->second.y;
    // A move is used once, so the caller must keep the returned rectangle or the window jumps back
    // on the next call.
    moves_.erase(move);
  }
  windows_.push_back({id, rect, std::move(content), std::string(caption), style, skin_, color, backgroundColor});
  return rect;
}

// Works only while a window's content is running. Controls called earlier in the content get the
// press first, so a handle covering the whole window belongs after them.
void Gui::dragWindow(Rect handle) {
  if (!inPass_ || currentWindow_ == GuiDrawItem::kNoWindow) return;
  const Rect area = clipRect(toScreen(handle), currentWindowRect_);
  const Vec2 corner{currentWindowRect_.x, currentWindowRect_.y};
  if (pressed_ && !pressTaken_ && area.contains(pointer_)) {
    pressTaken_ = true;
    dragWindow_ = currentWindow_;
    // Remembers where in the window it was grabbed. A window at (100, 50) pressed at (110, 55)
    // stores (10, 5); with the pointer at (130, 65) it is sent to (120, 60).
    dragGrab_ = pointer_ - corner;
  }
  if (dragWindow_ != currentWindow_ || !held_) return;
  const Vec2 to = pointer_ - dragGrab_;
  if (to == corner) return;
  // Keeps at most one pending position per window; the newest replaces the older one.
  auto move = std::find_if(moves_.begin(), moves_.end(), [this](const auto& m) { return m.first == dragWindow_; });
  if (move != moves_.end())
    move->second = to;
  else
    moves_.emplace_back(dragWindow_, to);
}

}  // namespace engine
