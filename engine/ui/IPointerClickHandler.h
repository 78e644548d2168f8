#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A pointer went down and up on this element: the nearest element above the hit that takes clicks,
// the same at the press and at the release. Any component may implement it; the event system calls
// it on active, enabled components only.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
