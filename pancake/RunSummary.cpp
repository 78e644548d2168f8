/*
 * Turns the state a run is left in into a single line of text, with the top window's id put into
 * words beside the time, frame count and level. Without a WindowsManager or an open window the
 * screen reads "no screen".
 */
#include "pancake/RunSummary.h"

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "profile/UserData.h"

namespace {

const char* ScreenName(int id) {
    using BaseModule::Tools::WindowType;
    // There is no default case: an id that matches none leaves the switch for the return after it,
    // and a compiler that warns about switches can still name an enumerator missing here.
    switch (static_cast<WindowType>(id)) {
        case WindowType::License:
            return "the user agreement";
        case WindowType::Game:
            return "pouring";
        case WindowType::Result:
            return "the result";
        case WindowType::Order:
            return "the order";
        case WindowType::Bake:
            return "baking";
        case WindowType::Store:
            return "the store";
        case WindowType::UnlockPan:
            return "a new pan";
        case WindowType::UnlockDecor:
            return "a new decoration";
        case WindowType::Serve:
            return "serving";
        case WindowType::Progress:
            return "the level's progress";
    }
    return "an unknown screen";
}

}  // namespace

std::string RunSummary(engine::World& world, bool quit) {
    std::string screen = "no screen";
    if (auto* manager = engine::FindObjectOfType<BaseModule::Windows::WindowsManager>())
        if (auto top = manager->OpenWindows().Peek(); top.Get())
            screen = ScreenName(top->id);
    return engine::Format(
        "pancake: played {0} s of game time ({1} frames); level {2}, on {3}; {4}", world.time(),
        world.frameCount(), UserData::Instance().CurrentLevel(), screen,
        quit ? "the game quit (the back key on its last screen)" : "the run's time was up");
}
