/*
 * Forwards Show, called directly or by the name bound in Describe, to its world's Ads object.
 */
#include "platform/packages/FurtherInterstitial.h"

#include "platform/core/World.h"
#include "platform/packages/Ads.h"

namespace engine {

void FurtherInterstitial::Describe(TypeBuilder<FurtherInterstitial>& t) { t.op("Show", &FurtherInterstitial::Show); }

void FurtherInterstitial::Show() { Ads::of(world()).showFurtherInterstitial(); }

}  // namespace engine
