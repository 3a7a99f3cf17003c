#include "app/StartCheck.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/io/FilePrefs.h"
#include "platform/scenes/SceneLibrary.h"

namespace game {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string sceneProblem(const GameOptions& o) {
  const fs::path folder = o.scenesDir;
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (!fs::exists(status)) return "scene folder " + folder.string() + " does not exist";
  if (!fs::is_directory(status)) return "scene folder " + folder.string() + " is not a folder";
  const std::string scene = o.scene();
  // The scene manager's own library finds the file; what it says of the build list is said
  // again when the run sets the folder.
  engine::Console quiet;
  engine::SceneLibrary library;
  library.setFolder(folder.string(), quiet);
  if (!library.has(scene)) return "there is no scene " + quoted(scene) + " in " + folder.string();
  return {};
}

std::string inputProblem(const GameOptions& o) {
  if (o.inputFile.empty()) return {};
  const fs::path file = o.inputFile;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return "input script " + file.string() + " does not exist";
  if (fs::is_directory(status)) return "input script " + file.string() + " is a folder, not a file";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) return "input script " + file.string() + " cannot be read";
  return {};
}

std::string prefsProblem(const GameOptions& o) {
  const fs::path file = o.prefsFile.empty() ? engine::FilePrefs::defaultPath() : fs::path(o.prefsFile);
  // The nearest part of the path that exists must be a folder, or the file can never be saved.
  for (fs::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status)) {
      if (!fs::is_directory(status))
        return "preference file " + file.string() + " cannot be saved: " + dir.string() + " is not a folder";
      break;
    }
    if (dir == dir.parent_path()) break;
  }
  return {};
}

}  // namespace

std::string whyCannotStart(const GameOptions& options) {
  for (auto* check : {sceneProblem, inputProblem, prefsProblem})
    if (std::string problem = check(options); !problem.empty()) return problem;
  return {};
}

}  // namespace game
