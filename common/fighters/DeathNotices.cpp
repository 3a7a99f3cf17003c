#include "common/fighters/DeathNotices.h"

namespace common {

void DeathNotices::announce(StatBlock& fighter) {
  // By index: a listener may start another listener.
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](fighter);
}

}  // namespace common
