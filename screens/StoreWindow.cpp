/*
 * Selects the first tab on opening and, after a click, deselects the others; the clicked tab has
 * already selected itself.
 */
#include "screens/StoreWindow.h"

void StoreWindow::Show(const std::any& parameters) {
    Window::Show(parameters);
    if (!tabs.empty() && tabs.front())
        tabs.front()->SetSelected(true);
}

void StoreWindow::OnTabClicked(const StoreTab& storeTab) {
    for (const engine::Ref<StoreTab>& tab : tabs)
        if (tab && tab.Get() != &storeTab)
            tab->SetSelected(false);
}
