/*
 * Offers the ally's Flinch as an operation callable by name.
 */
#include "rpg/fighters/ai/AIfriend.h"

namespace rpg {

void AIfriend::Describe(engine::TypeBuilder<AIfriend>& t) { t.op("Flinch", &AIfriend::Flinch); }

}  // namespace rpg
