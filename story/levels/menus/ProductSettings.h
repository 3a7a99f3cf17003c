#pragma once
// The scene's copy of the product settings (store package id, full title, the publisher's
// store search); it hands them to Constants when it wakes.
#include <string>

#include "platform/core/Component.h"

namespace story {

class ProductSettings : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ProductSettings";
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  std::string packageName;
  std::string gameFullName;
  std::string moreAppsUrl;
};

}  // namespace story
