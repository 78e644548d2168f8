#pragma once

#include "base/ui/ProgressBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A progress bar with evenly spaced marks between its segments, drawn on its background.
class ProgressBarWithSeparator : public BaseModule::Tools::UI::ProgressBar {
public:
    ProgressBarWithSeparator() = default;
    ProgressBarWithSeparator(const ProgressBarWithSeparator&) = default;

    // Editor-set: the template of one mark.
    engine::Ref<engine::GameObject> separator;

    // Places count - 1 marks, one between each two of `count` equal segments.
    void InitSeparators(int count);
};
