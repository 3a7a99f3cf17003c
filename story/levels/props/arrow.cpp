#include "story/levels/props/arrow.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "story/levels/actions/UsefulFunctions.h"

using namespace engine;

namespace story {

void arrow::Describe(TypeBuilder<arrow>& t) { t.op("setTarget", &arrow::setTarget); }

void arrow::Fields(FieldVisitor& v) { v.field("target", target); }

void arrow::Start() { myfunction = Ref<UsefulFunctions>(UsefulFunctions::Instance(world())); }

// An object already being destroyed counts as gone, even while the reference still resolves.
bool arrow::targetLive() const { return target && !target->destroying(); }

void arrow::Update() {
  if (!targetLive()) {
    UsefulFunctions* f = myfunction.get();
    if (!f) return;
    f->SetArrowTarget(f->currentTargetIndex);
    const int i = f->currentTargetIndex;
    if (!targetLive() && i >= 0 && static_cast<std::size_t>(i) < f->currentTargets.size())
      target = f->currentTargets[static_cast<std::size_t>(i)];
    if (!targetLive()) return;
  }
  transform().lookAt(target->transform().position());
}

}  // namespace story
