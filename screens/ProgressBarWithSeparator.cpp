/*
 * Divides the bar's background into equal segments by copying a template mark onto each inner
 * boundary.
 */
#include "screens/ProgressBarWithSeparator.h"

#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"

void ProgressBarWithSeparator::InitSeparators(int count) {
    engine::Image* image = background.Get();
    const engine::GameObject* mark = separator.Get();
    if (!image || !mark || count < 2)
        return;
    const float width = image->rectTransform().rect().width;
    for (int i = 1; i < count; ++i) {
        engine::GameObject& copy = engine::Instantiate(*mark, &image->transform());
        // Boundary i lies at i segment widths from the mark's anchor: a width of 300 with a count
        // of 3 gives 100 and 200.
        engine::RectTransform::Require(copy).SetAnchoredPosition(
            {width / static_cast<float>(count) * static_cast<float>(i), 0.0f});
    }
    // The label stays over the marks.
    if (engine::Text* label = percent.Get();
        label && label->transform().parent() == &image->transform())
        label->transform().SetAsLastSibling();
}
