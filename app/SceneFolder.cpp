#include "app/SceneFolder.h"

#include <system_error>

namespace game {

namespace fs = std::filesystem;

fs::path sceneFolderFor(const fs::path& executable) {
  // GAME_INSTALLED_SCENES is the scene folder relative to the folder the game is installed in.
  std::error_code ec;
  const fs::path installed = (executable.parent_path() / GAME_INSTALLED_SCENES).lexically_normal();
  if (!executable.empty() && fs::is_directory(installed, ec)) return installed;
  return GAME_SCENES_DIR;
}

fs::path defaultSceneFolder() {
  // The kernel's link to the running executable: the real path, whatever folder the game was
  // started from and whatever name it was started by. Without /proc there is only the fallback.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return sceneFolderFor(ec ? fs::path() : self);
}

}  // namespace game
