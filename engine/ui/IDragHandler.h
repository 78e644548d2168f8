#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer dragging this element moved. Any component may implement it; the event system
// calls it on active, enabled components only.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
