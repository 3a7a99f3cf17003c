#pragma once
// The further ad network's interstitial, placed in a scene as a component; game code finds
// it by type and calls Show (also reachable by name).
#include "platform/core/Component.h"

namespace engine {

class FurtherInterstitial : public Component {
 public:
  static constexpr const char* kTypeName = "FurtherInterstitial";
  static void Describe(TypeBuilder<FurtherInterstitial>& t);

  void Show();
};

}  // namespace engine
