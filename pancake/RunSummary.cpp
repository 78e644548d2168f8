/*
 * Builds the closing line of a run from the world's clock, the topmost open window and the
 * player's current level, with the reason for the end given by the caller.
 */
#include "pancake/RunSummary.h"

#include <fmt/format.h>

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "profile/UserData.h"

namespace {

const char* Why(RunEnd end) {
    switch (end) {
        case RunEnd::Quit:
            return "the game quit (the back key on its last screen)";
        case RunEnd::TimeUp:
            return "the run's time was up";
        case RunEnd::WindowClosed:
            return "the window was closed";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

}  // namespace

std::string RunSummary(engine::World& world, RunEnd end, std::optional<double> wallSeconds) {
    std::string screen = "no screen";
    // With no manager or no open window the text stays "no screen"; a window whose id has no name
    // becomes "an unknown screen".
    if (auto* manager = engine::FindObjectOfType<BaseModule::Windows::WindowsManager>())
        if (auto top = manager->OpenWindows().Peek(); top.Get()) {
            const std::string_view name = Name(static_cast<BaseModule::Tools::WindowType>(top->id));
            screen = name.empty() ? "an unknown screen" : "the " + std::string(name) + " screen";
        }
    const std::string wall =
        wallSeconds ? fmt::format(" in {:.1f} s of wall time", *wallSeconds) : std::string();
    return engine::Format(
        "pancake: played {0} s of game time ({1} frames){2}; level {3}, on {4}; {5}", world.time(),
        world.frameCount(), wall, UserData::Instance().CurrentLevel(), screen, Why(end));
}
