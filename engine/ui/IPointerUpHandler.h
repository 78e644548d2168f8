#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer that went down on this element was released, wherever it is now. Any component may
// implement it; the event system calls it on active, enabled components only.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
