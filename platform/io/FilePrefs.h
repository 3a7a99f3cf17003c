#pragma once
// The game's default preference store: a JSON file under the user's data folder.
//
// The file keeps each type in its own section so a value reads back with the type it was
// written with (a float 2.0 stays a float):
//   { "int": { "Quest": 3 }, "float": { "Volume": 0.5 }, "text": { "Name": "Ana" } }
// A float that is not finite is written as the text "nan", "inf" or "-inf" in the float
// section (JSON has no such numbers).
//
// Writes stay in memory until flush(force), which the world calls at the end of each frame:
// when something changed, the frame hands a copy of the store to a writer thread, at most once
// a second of real time (the clock, not game time) unless forced (scene load, pause, quit).
// The writer keeps only the newest copy it was handed and writes it at once, so the frame never
// waits on the disk; settle() and the destructor wait for it. The file is replaced atomically:
// the new content goes to a temp file made fresh for each write, is synced to disk and renamed
// over the old file, so a kill at any moment leaves a readable file at most a second behind.
// The temp is `<file>.tmp`, created only where nothing exists (never through a link); a
// leftover file or link there is removed first, and a folder there is stepped around with a
// random `<file>.tmp-<hex>` name, so nothing left behind blocks saving. When the file is a
// symbolic link, the file it points at is the one read and replaced (the temp goes beside it).
//
// A path that names something other than a file (a folder, a device, a socket) is not usable:
// one console line, and nothing is read, moved or written.
//
// A file that cannot be read as a whole (not JSON, bytes after the JSON value other than white
// space, a top level that is not an object) is moved aside to `<file>.damaged`, or the first
// free `.damaged-2`, `-3`, ... with no upper end, with a console line, and the store starts
// empty. A file that reads but holds entries that are not sound (a value of the wrong type or
// out of range, a key in two sections, an unknown section) is moved aside the same way, with
// one console line per dropped entry naming it; every sound entry is kept and written back
// at once. A damaged copy is never overwritten. Values never appear in console lines.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/PrefStore.h"

namespace engine {

class Console;

class FilePrefs : public PrefStore {
 public:
  static constexpr const char* kGameFolder = "TessalyGame";
  static constexpr double kMinSecondsBetweenWrites = 1.0;
  // Seconds of real time from any fixed start.
  using Clock = std::function<double()>;
  static double steadySeconds();

  // Loads the file now (a missing file is an empty store).
  FilePrefs(std::filesystem::path file, Console& console, Clock clock = steadySeconds);
  // Hands over what is still unsaved and waits until the writer is done.
  ~FilePrefs() override;
  FilePrefs(const FilePrefs&) = delete;
  FilePrefs& operator=(const FilePrefs&) = delete;

  void flush(bool force) override;
  // Waits until every copy handed over is written or has failed (a failure is reported).
  void settle() override;

  // False when the path names something other than a file: the store then stays in memory.
  bool usable() const { return usable_; }
  const std::filesystem::path& path() const { return file_; }
  // The usual temp name, `<file>.tmp`, beside the file a link at the path points at.
  std::filesystem::path tempPath() const;

  // $XDG_DATA_HOME/TessalyGame/prefs.json, else $HOME/.local/share/TessalyGame/prefs.json,
  // else prefs.json in the working folder.
  static std::filesystem::path defaultPath();

 private:
  class Writer;

  void load();
  // A file read whole or in part: moved aside (as `target`), with its console lines.
  void reportDamage(const std::filesystem::path& target, const std::string& reason,
                    const std::vector<std::string>& dropped);
  void handOver();
  // Reports what the writer did since the last look; a failed write is tried again.
  void takeOutcome();

  std::filesystem::path file_;
  Console& console_;
  Clock clock_;
  double lastHandOver_ = 0;
  bool handedOver_ = false;
  bool failing_ = false;   // the last write failed (reported once until a write succeeds)
  bool readOnly_ = false;  // not a file, or a damaged file that could not be moved aside
  bool usable_ = true;
  std::unique_ptr<Writer> writer_;  // started at the first hand-over
};

}  // namespace engine
