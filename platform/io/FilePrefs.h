#pragma once
// The game's default preference store: a JSON file under the user's data folder.
//
// The file keeps each type in its own section so a value reads back with the type it was
// written with (a float 2.0 stays a float):
//   { "int": { "Quest": 3 }, "float": { "Volume": 0.5 }, "text": { "Name": "Ana" } }
// A float that is not finite is written as the text "nan", "inf" or "-inf" in the float
// section (JSON has no such numbers).
//
// Writes stay in memory until flush(realTime, force), which the world calls at the end of
// each frame: the file is written when something changed, at most once a second of real
// time unless forced (scene load, pause, quit). It is replaced atomically: the new content
// goes to a temp file made fresh for each write, is synced to disk and renamed over the old
// file, so a crash loses at most the last second and never leaves a half-written file. The
// temp is `<file>.tmp`, created only where nothing exists (never through a link); a leftover
// file or link there is removed first, and a folder there is stepped around with a random
// `<file>.tmp-<hex>` name, so nothing left behind blocks saving.
//
// A file that cannot be read (not JSON, bytes after the JSON value other than white space, an
// unknown section, a value of the wrong type) is moved aside to `<file>.damaged`, or the first
// free `.damaged-2`, `-3`, ... with no upper end, with a console line, and the store starts
// empty. A damaged copy is never overwritten. Values never appear in console lines.
#include <filesystem>
#include <string>

#include "platform/core/PrefStore.h"

namespace engine {

class Console;

class FilePrefs : public PrefStore {
 public:
  static constexpr const char* kGameFolder = "TessalyGame";
  static constexpr double kMinSecondsBetweenWrites = 1.0;

  // Loads the file now (a missing file is an empty store).
  FilePrefs(std::filesystem::path file, Console& console);
  // Writes out what is still unsaved.
  ~FilePrefs() override;
  FilePrefs(const FilePrefs&) = delete;
  FilePrefs& operator=(const FilePrefs&) = delete;

  void flush(double realTime, bool force) override;

  const std::filesystem::path& path() const { return file_; }
  // The usual temp name, `<file>.tmp`.
  std::filesystem::path tempPath() const;

  // $XDG_DATA_HOME/TessalyGame/prefs.json, else $HOME/.local/share/TessalyGame/prefs.json,
  // else prefs.json in the working folder.
  static std::filesystem::path defaultPath();

 private:
  void load();
  void moveAside(const std::string& reason);
  // Writes the whole store; on failure returns false with the reason.
  bool write(std::string& error) const;

  std::filesystem::path file_;
  Console& console_;
  double lastAttempt_ = 0;
  bool attempted_ = false;
  bool failing_ = false;   // the last write failed (reported once until a write succeeds)
  bool readOnly_ = false;  // a damaged file could not be moved aside: never overwrite it
};

}  // namespace engine
