#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/render/LiveInput.h"
#include "platform/render/detail/Gl.h"

namespace engine {

// Plain storage with no destructor: the window's destructor, or the failing branch of open,
// releases what is in it. The finger id means something only while fingerDown is true.
struct GameWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::vector<SDL_GameController*> controllers;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
};

namespace {

// Stick deflections below this read as centred (sticks rarely rest at exactly 0).
constexpr float kStickDeadZone = 0.2f;

// The engine's name of a key; empty for keys the engine does not name.
std::string keyName(SDL_Keycode key) {
  // SDL's key codes for letters and digits run consecutively, so the offset from the first gives
  // the character: SDLK_c is 2 past SDLK_a and becomes "c".
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  switch (key) {
    case SDLK_SPACE: return "space";
    case SDLK_RETURN: return "return";
    case SDLK_KP_ENTER: return "enter";
    case SDLK_ESCAPE: return "escape";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_LALT: return "left alt";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_KP_PLUS: return "[+]";
    case SDLK_KP_MINUS: return "[-]";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    default: return {};
  }
}

// Null marks a button without an engine name, and the caller then drops the event.
const char* controllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "Jump";
    case SDL_CONTROLLER_BUTTON_X: return "Fire1";
    case SDL_CONTROLLER_BUTTON_B: return "Fire2";
    case SDL_CONTROLLER_BUTTON_Y: return "Fire3";
    case SDL_CONTROLLER_BUTTON_START: return "Submit";
    case SDL_CONTROLLER_BUTTON_BACK: return "Cancel";
    default: return nullptr;
  }
}

// Scales a raw reading to -1..1. The clamp matters for -32768, which would otherwise come out just
// below -1. A raw 6000 gives about 0.18 and reads as 0, while 16384 gives about 0.5 and passes
// unchanged; the range above the dead zone is not stretched, so values jump from 0 to 0.2.
float stickValue(Sint16 raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(std::string_view title, int width, int height, LiveInput& input,
                                             std::string& error) {
  // Fingers are handled as fingers; SDL's copies of them as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to drivers that show nothing to anyone.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL counts these drivers as a success, so they have to be turned into a failure here, before a
  // window is made that nobody could see.
  if (driver == "offscreen" || driver == "dummy") {
    SDL_Quit();
    error = "no display";
    return nullptr;
  }
  // The attributes must be set before the window is created, since SDL picks the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  auto h = std::make_unique<Handles>();
  const std::string name(title);
  h->window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The context is only attempted once the window exists. The error text is copied before the
  // cleanup calls, which could replace it.
  if (!h->window || !(h->context = SDL_GL_CreateContext(h->window))) {
    error = SDL_GetError();
    if (h->window) SDL_DestroyWindow(h->window);
    SDL_Quit();
    return nullptr;
  }
  // The result is not checked: if the driver refuses to wait for the refresh, present sleeps
  // instead.
  SDL_GL_SetSwapInterval(1);
  SDL_StartTextInput();
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<GameWindow>(new GameWindow(std::move(h), input));
}

GameWindow::GameWindow(std::unique_ptr<Handles> handles, LiveInput& input)
    : handles_(std::move(handles)), input_(input), lastPresent_(std::chrono::steady_clock::now()) {}

// Controllers, context and window go before SDL_Quit, which ends the subsystems they belong to.
GameWindow::~GameWindow() {
  for (SDL_GameController* c : handles_->controllers) SDL_GameControllerClose(c);
  SDL_GL_DeleteContext(handles_->context);
  SDL_DestroyWindow(handles_->window);
  SDL_Quit();
}

// On high-density displays this can exceed the window's size: a window 800 units wide may have
// 1600 pixels. Rendering needs this size, while event positions use the window's units.
int GameWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return w;
}

int GameWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return h;
}

Vec2 GameWindow::toScreen(float windowX, float windowY, Vec2 screen) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(handles_->window, &w, &h);
  return {windowX / static_cast<float>(std::max(1, w)) * screen.x,
          (1 - windowY / static_cast<float>(std::max(1, h))) * screen.y};
}

bool GameWindow::pollEvents(Vec2 screen) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // Does not leave the loop: events queued behind the quit still reach the input.
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so holding a key counts as one press until it is released.
        if (e.key.repeat) break;
        const std::string key = keyName(e.key.keysym.sym);
        const bool down = e.type == SDL_KEYDOWN;
        if (!key.empty()) input_.key(key, down);
        // Text fields take backspace as a typed '\b'.
        if (down && e.key.keysym.sym == SDLK_BACKSPACE) input_.text("\b");
        break;
      }
      case SDL_TEXTINPUT: input_.text(e.text.text); break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input_.pointerMoved(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), screen));
        // Relative motion stays in window units, without scaling to the reference screen; only y
        // is flipped so that up is positive.
        input_.mouseMoved({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // The engine's numbering puts right before middle, unlike SDL's. Other buttons become -1
        // and are dropped.
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                      : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (b < 0) break;
        // The position is queued ahead of the button, because the live input looks for a joystick
        // at the last pointer position when the press is applied.
        input_.pointerMoved(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), screen));
        input_.pointerButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down is the pointer until it lifts; others are ignored.
        Handles& h = *handles_;
        // A second finger going down fails this test and then the id test below, so it neither
        // moves nor releases the pointer.
        if (e.type == SDL_FINGERDOWN && !h.fingerDown) {
          h.fingerDown = true;
          h.finger = e.tfinger.fingerId;
        } else if (!h.fingerDown || e.tfinger.fingerId != h.finger) {
          break;
        }
        int w = 1, hgt = 1;
        SDL_GetWindowSize(h.window, &w, &hgt);
        // SDL reports fingers as shares of the window, 0 to 1, so they are brought to window units
        // first, which toScreen expects.
        input_.pointerMoved(toScreen(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(hgt), screen));
        if (e.type == SDL_FINGERDOWN) input_.pointerButton(0, true);
        if (e.type == SDL_FINGERUP) {
          input_.pointerButton(0, false);
          h.fingerDown = false;
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // A device that fails to open is skipped; an opened one is kept so the destructor can
        // close it.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) handles_->controllers.push_back(c);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const char* name = controllerButton(e.cbutton.button))
          input_.button(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input_.axis("Horizontal", stickValue(e.caxis.value));
        // The stick's y grows downwards; the game's up is positive.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input_.axis("Vertical", -stickValue(e.caxis.value));
        break;
      default: break;
    }
  }
  return open;
}

Picture GameWindow::readFrame() const {
  Picture p;
  p.width = std::max(1, drawableWidth());
  p.height = std::max(1, drawableHeight());
  p.rgba.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  p.flipRows();
  // The window may keep no alpha; a shot is opaque.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

// Measures from the end of the previous present. With a period of 16.7 ms and a swap that returns
// 5 ms after it, the thread sleeps about 11.7 ms; if the swap already took the whole period, it
// does not sleep.
void GameWindow::present(double frameSeconds) {
  SDL_GL_SwapWindow(handles_->window);
  const auto period = std::chrono::duration<double>(frameSeconds);
  const auto due = lastPresent_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
  if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
  // Restarts from the actual time and not from the due time, so a late frame is not followed by a
  // burst of short ones.
  lastPresent_ = std::chrono::steady_clock::now();
}

}  // namespace engine
