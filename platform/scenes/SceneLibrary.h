#pragma once
// Where scene texts come from: a folder of "<Name>.json" files with its build list
// ("build.json"), and texts added in memory by name (tests, tools). A text in memory
// hides a file of the same name.
//
// Scene files may instance other files of the folder ("shared/RpgPlayer.json"): each such
// file is parsed once and kept until the folder changes or its text is replaced.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Console;
namespace detail {
struct ParsedFile;
}

class SceneLibrary {
 public:
  // Scene files are read from this folder; its "build.json" replaces the build list
  // (a missing or bad build list leaves it empty, with a console line).
  void setFolder(std::string folder, Console& console);
  const std::string& folder() const { return folder_; }

  void addText(std::string name, std::string text);
  // Scene names in build order; names that are not valid or repeat are skipped with a line.
  void setBuildList(const std::vector<std::string>& names, Console& console);

  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  // -1 when the scene is not in the build list.
  int buildIndexOf(std::string_view name) const;
  // Empty when the index is out of range.
  std::string nameAt(int index) const;

  // A scene of this name can be read (in memory or as a file).
  bool has(std::string_view name) const;
  // The scene's text and the label that console lines use for it ("Level1.json");
  // false, with a console line, when it cannot be read.
  bool read(std::string_view name, std::string& text, std::string& label, Console& console) const;

  // A file that a scene file instances, by its path below the folder ("shared/RpgPlayer.json";
  // a text added in memory as "shared/RpgPlayer" stands for it). Null when the path is refused
  // or the file cannot be read or does not parse; `problem` then says why.
  std::shared_ptr<const detail::ParsedFile> instancedFile(std::string_view path, std::string& problem);
  // A relative path of names (validName) joined by '/', ending in ".json": nothing absolute,
  // no ".." and no empty step, so that no path from data reaches outside the folder.
  static bool validInstancePath(std::string_view path);

  // Scene names become file names: letters, digits, space, '_', '-' and '.', not starting
  // with '.', so that no name from data reaches outside the folder.
  static bool validName(std::string_view name);

 private:
  std::string pathOf(std::string_view name) const;

  std::string folder_;
  std::vector<std::string> buildList_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, std::shared_ptr<const detail::ParsedFile>, std::less<>> instanced_;
};

}  // namespace engine
