#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A pointer went down on this element (or a child that does not take presses itself). Any component
// may implement it; the event system calls it on active, enabled components only.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
