#include "app/GameMain.h"

#include "app/GameOptions.h"
#include "app/Runner.h"
#include "app/StartCheck.h"

namespace game {

int gameMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  GameOptions options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    err << "game: " << error << "\nRun with --help for the options.\n";
    return 2;
  }
  if (options.help) {
    out << usage();
    return 0;
  }
  if (const std::string problem = whyCannotStart(options); !problem.empty()) {
    err << "game: " << problem << "\n";
    return 2;
  }
  Runner runner(std::move(options), out);
  if (runner.refused()) return 2;
  runner.run();
  out.flush();
  int code = 0;
  if (!runner.failure().empty()) {
    err << "game: " << runner.failure() << "\n";
    code = 1;
  }
  // Last, so that it is what a player reads when the run ends.
  if (runner.prefsUnsaved()) {
    err << "game: the preferences of this run could not be saved to " << runner.prefsPath().string() << "\n";
    code = 1;
  }
  return code;
}

}  // namespace game
