/*
 * Calls typeOf for each canvas component type and drops the result, since only the registration
 * matters; a new type needs a line here.
 */
#include "platform/ui/UiComponents.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {

void registerUiComponents() {
  typeOf<Canvas>();
  typeOf<RectTransform>();
  typeOf<Image>();
  typeOf<Text>();
  typeOf<Slider>();
  typeOf<Button>();
  typeOf<HoldButton>();
}

}  // namespace engine
