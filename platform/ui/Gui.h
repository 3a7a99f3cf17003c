#pragma once
// The immediate-mode GUI: components call it from their OnGUI hooks, once a frame.
//
//   auto& gui = world().system<engine::Gui>();
//   if (gui.button({200, 5, 30, 30}, "X")) OnOffMenu();
//   windowRect = gui.window(0, windowRect, [this](int id) { StatWindow(id); }, "Status");
//
// Coordinates are pixels from the top left of the screen (the input's pointer is from the
// bottom left; the GUI converts). Inside a window's content they are relative to the
// window's top-left corner and clipped to it. Window contents run after every OnGUI hook of
// the pass, in the order the windows were asked for, and are drawn on top; a drag inside one
// moves the rectangle that the next pass's window call returns.
//
// A button reports a click once: in the pass where the pointer is released inside it after
// being pressed inside it. The pass records everything it draws (drawList) for tests, the
// autoplayer and a renderer.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/view/Screen.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"

namespace engine {

// What a control shows: a caption, a picture, or both, and the tooltip of the control.
struct GuiContent {
  std::string text;
  Texture image;
  std::string tooltip;
};

enum class GuiDrawKind { Box, Label, Button, Texture, TextField, Window };

struct GuiDrawItem {
  static constexpr int kNoWindow = -1;

  GuiDrawKind kind = GuiDrawKind::Label;
  Rect rect;            // screen pixels from the top left
  std::string text;     // caption, label text, field text or window title
  std::string texture;  // picture name, empty when none
  std::string tooltip;
  int window = kNoWindow;  // the window it belongs to (a window's own item carries its id)
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor;
  Color color;       // the GUI colour at the time of the call
  Color background;  // the GUI background colour at the time of the call
};

// The part of `rect` inside `bounds` (empty when they do not meet).
Rect clipRect(Rect rect, Rect bounds);

class Gui : public WorldSystem {
 public:
  explicit Gui(World& world);

  void beginGui() override;
  void endGui() override;

  void box(Rect rect, std::string_view text, const GuiStyle* style = nullptr);
  void box(Rect rect, const Texture& image, const GuiStyle* style = nullptr);
  void label(Rect rect, std::string_view text, const GuiStyle* style = nullptr);
  bool button(Rect rect, std::string_view text, const GuiStyle* style = nullptr);
  bool button(Rect rect, const GuiContent& content, const GuiStyle* style = nullptr);
  void drawTexture(Rect rect, const Texture& image);
  // The field's text after this pass's typing, never longer than maxLength characters
  // (negative: no limit). Clicking a field gives it the keyboard.
  std::string textField(Rect rect, std::string text, int maxLength, const GuiStyle* style = nullptr);
  // A window with content drawn by `content(id)`; returns its rectangle, moved when it was
  // dragged. The same id twice in one pass is refused with a console line.
  Rect window(int id, Rect rect, std::function<void(int)> content, std::string_view caption,
              const GuiStyle* style = nullptr);
  // Inside a window's content: pressing in `handle` (clipped to the window) and moving the
  // pointer drags the window.
  void dragWindow(Rect handle);
  // The tooltip of the control under the pointer in the previous pass (empty when none).
  const std::string& tooltip() const { return tooltip_; }

  // The skin must outlive the pass; it is reset to the default at the start of each pass.
  void setSkin(const GuiSkin* skin) { skin_ = skin ? skin : &GuiSkin::defaults(); }
  const GuiSkin& skin() const { return *skin_; }
  // Tints recorded with each control; reset to white at the start of each pass.
  Color color, backgroundColor;

  // What the last (or the running) pass drew, in drawing order.
  const std::vector<GuiDrawItem>& drawList() const { return drawList_; }
  // The pointer in GUI coordinates as the pass sees it.
  Vec2 pointer() const { return pointer_; }

 private:
  struct ControlKey {
    int window;
    Rect rect;  // as the caller gave it (window-relative inside a window)
    bool operator==(const ControlKey&) const = default;
  };
  struct PendingWindow {
    int id;
    Rect rect;
    std::function<void(int)> content;
    std::string caption;
    const GuiStyle* style;
    const GuiSkin* skin;
    Color color, background;
  };

  void ensurePass();
  Rect toScreen(Rect local) const;
  bool over(Rect screen) const;
  bool clickable(Rect local, Rect screen);
  void record(GuiDrawKind kind, Rect screen, std::string_view text, const std::string& texture,
              const std::string& tooltip, const GuiStyle& style);
  void runWindows();

  World& world_;
  Screen& screen_;
  const GuiSkin* skin_;
  std::vector<GuiDrawItem> drawList_;
  bool inPass_ = false;

  // Pointer state of this pass.
  Vec2 pointer_{0, 0};
  bool pressed_ = false, released_ = false, held_ = false;
  bool pressTaken_ = false;  // a control took this pass's press
  std::optional<ControlKey> hot_;  // pressed and not yet released

  // Keyboard.
  std::optional<ControlKey> focus_;
  bool focusDrawn_ = false, focusPressed_ = false;
  std::string typed_;

  // Windows.
  std::vector<PendingWindow> windows_;
  std::vector<std::pair<int, Rect>> lastWindows_;  // id and screen rect of the previous pass's windows
  int currentWindow_ = GuiDrawItem::kNoWindow;
  Rect currentWindowRect_;
  int dragWindow_ = GuiDrawItem::kNoWindow;
  Vec2 dragGrab_{0, 0};
  std::vector<std::pair<int, Vec2>> moves_;  // window id -> position for its next call

  std::string tooltip_, nextTooltip_;
};

}  // namespace engine
