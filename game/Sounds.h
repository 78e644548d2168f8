#pragma once

#include <string_view>

// The kitchen's sound effects, each a file under the assets' sounds/ folder. Nothing starts
// while the player has sounds turned off; KitchenSounds stops what plays when they are.
enum class Sound { Pour, Sizzle, Flip, ToppingDrop, Click, Coins, Glad, Sad, Unlock };

class Sounds {
public:
    static void Play(Sound sound);
    // The pour and the sizzle loop while they last; starting a loop already playing keeps it.
    static void StartLoop(Sound sound);
    static void StopLoop(Sound sound);
    static void StopAll();

    // The clip's file name without its extension: "pour", "topping_drop"...
    static std::string_view ClipName(Sound sound);

    Sounds() = delete;
};
