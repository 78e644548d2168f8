/*
 * Condenses an object's components into one UIElement in a single pass. The first canvas and the
 * first rectangle found are kept, while masks and canvas groups accumulate over all components.
 * Hidden then judges the canvas that Read stored.
 */
#include "engine/ui/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UIElement UIElement::Read(const GameObject& object) {
    UIElement element;
    object.ForEachComponent([&](Component& c) {
        if (!element.canvas)
            if (const Canvas* canvas = ComponentCast<Canvas>(c))
                element.canvas = canvas;
        if (!element.rect)
            if (const RectTransform* rect = ComponentCast<RectTransform>(c))
                element.rect = rect;
        if (const RectMask2D* mask = ComponentCast<RectMask2D>(c))
            element.masks = element.masks || mask->isActiveAndEnabled();
        // Groups that are not active and enabled leave the defaults untouched. Among the others, a
        // single one with blocksRaycasts off is enough to clear groupsAllow.
        if (const CanvasGroup* group = ComponentCast<CanvasGroup>(c);
            group && group->isActiveAndEnabled()) {
            element.hasGroup = true;
            element.ignoresAbove = element.ignoresAbove || group->ignoreParentGroups;
            element.groupsAllow = element.groupsAllow && group->blocksRaycasts;
        }
        element.hasGraphic = element.hasGraphic || ComponentCast<Graphic>(c);
    });
    return element;
}

// A root's own canvas is not judged here, even when it is disabled.
bool UIElement::Hidden(bool isRoot) const {
    return !isRoot && canvas && !canvas->enabled();
}

}  // namespace engine
