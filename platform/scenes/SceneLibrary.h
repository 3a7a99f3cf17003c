#pragma once
// Where scene texts come from: a folder of "<Name>.json" files with its build list
// ("build.json"), and texts added in memory by name (tests, tools). A text in memory
// hides a file of the same name.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Console;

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

  // Scene names become file names: letters, digits, space, '_', '-' and '.', not starting
  // with '.', so that no name from data reaches outside the folder.
  static bool validName(std::string_view name);

 private:
  std::string pathOf(std::string_view name) const;

  std::string folder_;
  std::vector<std::string> buildList_;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine
