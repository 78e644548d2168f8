/*
 * Hooks a windowless run up to its session: opened links go to the log, and the screenshot view's
 * error passes through.
 */
#include "pancake/OffscreenPlatform.h"

#include "pancake/GameSession.h"

std::string OffscreenPlatform::Join(GameSession& session) {
    world_ = &session.world();
    opener_.emplace(&engine::Application::LogOpener);
    OffscreenView::Opened offscreen = OffscreenView::OpenFor(screenshot_, session);
    view_ = std::move(offscreen.view);
    return offscreen.error;
}
