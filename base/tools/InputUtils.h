#pragma once

namespace BaseModule::Tools {

class InputUtils {
public:
    // True when the mouse pointer, or any finger on the screen, is over a UI element.
    static bool IsPointerUnderUI();
};

}  // namespace BaseModule::Tools
