#include "platform/scenes/SceneLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/scenes/detail/SceneText.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr const char* kBuildFile = "build.json";

// Returns false without touching text when the file does not open; a failure later on may leave
// part of the file in it.
bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.clear();
  // The last read usually comes up short and fails, yet gcount still tells how much arrived. A
  // file of 10000 bytes gives 8192, then 1808 through the second condition, then 0, which ends the
  // loop.
  char chunk[8192];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  // Reaching the end sets the eof and fail bits but not bad, so only a real read error counts as
  // failure.
  return !in.bad();
}
}  // namespace

bool SceneLibrary::validName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.size() > 200) return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ' ||
           ch == '_' || ch == '-' || ch == '.';
  });
}

// Does not check the name itself: callers must have passed it through validName first.
std::string SceneLibrary::pathOf(std::string_view name) const {
  return (fs::path(folder_) / (std::string(name) + ".json")).string();
}

void SceneLibrary::setFolder(std::string folder, Console& console) {
  folder_ = std::move(folder);
  instanced_.clear();
  buildList_.clear();
  const std::string path = (fs::path(folder_) / kBuildFile).string();
  std::string text;
  if (!readFile(path, text)) {
    console.log("Scene build list \"" + path + "\" cannot be read; the build list is empty");
    return;
  }
  const Json doc = Json::parse(text, nullptr, false, true);
  if (doc.is_discarded()) {
    console.log("Scene build list \"" + path + "\" does not parse; the build list is empty");
    return;
  }
  const Json* scenes = nullptr;
  if (doc.is_object())
    if (auto it = doc.find("scenes"); it != doc.end()) scenes = &*it;
  if (!scenes || !scenes->is_array()) {
    console.log("Scene build list \"" + path +
                "\" must be a record with a list \"scenes\" of scene names; the build list is empty");
    return;
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const Json& n = (*scenes)[i];
    if (n.is_string())
      names.push_back(n.get<std::string>());
    else
      console.log("Scene build list \"" + path + "\": entry " + std::to_string(i) + " is not a scene name (skipped)");
  }
  setBuildList(names, console);
}

void SceneLibrary::addText(std::string name, std::string text) {
  instanced_.erase(name + ".json");
  texts_[std::move(name)] = std::move(text);
}

void SceneLibrary::setBuildList(const std::vector<std::string>& names, Console& console) {
  buildList_.clear();
  for (const std::string& n : names) {
    if (!validName(n)) {
      console.log("Scene build list: \"" + n + "\" is not a valid scene name (skipped)");
    } else if (buildIndexOf(n) >= 0) {
      console.log("Scene build list: \"" + n + "\" is listed twice (the second is skipped)");
    } else {
      buildList_.push_back(n);
    }
  }
}

int SceneLibrary::buildIndexOf(std::string_view name) const {
  // The index counts kept names only: from "A", "?", "B" the second is refused, so B has index 1.
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::string SceneLibrary::nameAt(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return buildList_[static_cast<std::size_t>(index)];
}

bool SceneLibrary::has(std::string_view name) const {
  // Names in memory are matched as they are; validName applies only when a file path has to be
  // made.
  if (texts_.find(name) != texts_.end()) return true;
  if (folder_.empty() || !validName(name)) return false;
  // With an error code passed in, a file system error reads as "no such file" instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(pathOf(name), ec);
}

bool SceneLibrary::read(std::string_view name, std::string& text, std::string& label, Console& console) const {
  label = std::string(name) + ".json";
  if (auto it = texts_.find(name); it != texts_.end()) {
    text = it->second;
    return true;
  }
  if (!folder_.empty() && validName(name) && readFile(pathOf(name), text)) return true;
  console.log("Scene file \"" + label + "\" cannot be read; nothing was loaded");
  return false;
}

bool SceneLibrary::validInstancePath(std::string_view path) {
  if (!path.ends_with(".json") || path.size() > 400) return false;
  while (true) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    if (!validName(step)) return false;  // also refuses "", "." and ".." (a leading '.')
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

std::shared_ptr<const detail::ParsedFile> SceneLibrary::instancedFile(std::string_view path, std::string& problem) {
  if (auto it = instanced_.find(path); it != instanced_.end()) return it->second;
  if (!validInstancePath(path)) {
    problem = "is not a path below the scene folder (names joined by '/', ending in \".json\")";
    return nullptr;
  }
  std::string text;
  const std::string_view name = path.substr(0, path.size() - 5);
  if (auto it = texts_.find(name); it != texts_.end()) {
    text = it->second;
  } else if (folder_.empty() || !readFile((fs::path(folder_) / std::string(path)).string(), text)) {
    problem = "cannot be read";
    return nullptr;
  }
  auto file = std::make_shared<detail::ParsedFile>();
  if (!detail::parseSceneText(text, file->doc, problem)) return nullptr;
  instanced_.emplace(std::string(path), file);
  return file;
}

}  // namespace engine
