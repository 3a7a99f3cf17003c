#pragma once
// What the game asks of the device around it: open a store or web link, quit, and which
// platform it runs on. Nothing here reaches a shell or ends the process: links are recorded
// and logged for whoever hosts the game, and a quit is a request the runner reads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace engine {

enum class Platform { Android, IPhone, Desktop, Editor };

class AppServices : public WorldSystem {
 public:
  explicit AppServices(World& world) : world_(world) {}
  static AppServices& of(World& world) { return world.system<AppServices>(); }

  // Accepts "market://", "https://" and "http://" addresses with something after the
  // scheme and no control characters; others get a console line and are not opened.
  bool openUrl(std::string_view url);
  static bool isStoreOrWebLink(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return opened_; }

  // Records the request and writes the preference store out now.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // A setting of the build or the runner; Android unless told otherwise.
  Platform platform() const { return platform_; }
  void setPlatform(Platform p) { platform_ = p; }
  bool isMobile() const { return platform_ == Platform::Android || platform_ == Platform::IPhone; }
  bool isEditor() const { return platform_ == Platform::Editor; }
  // "Android", "IPhone", "Desktop" or "Editor".
  static std::optional<Platform> parsePlatform(std::string_view name);

 private:
  World& world_;
  std::vector<std::string> opened_;
  bool quitRequested_ = false;
  Platform platform_ = Platform::Android;
};

}  // namespace engine
