/*
 * Raises onClick for each pointer click, without the pointer data.
 */
#include "base/ui/UIClickHandler.h"

namespace BaseModule::Tools::UI {

void UIClickHandler::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    onClick.Raise();
}

}  // namespace BaseModule::Tools::UI
