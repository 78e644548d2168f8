#pragma once

#include <optional>
#include <string>
#include <string_view>

// How well the autoplay bot plays and which offers it takes.
struct Strategy {
    // Where the bot keeps the bake slider's marker while the pancake bakes.
    enum class BakeZone { Cold, Good, Excellent, Burnt };

    // The pancake's fill the bot pours to before Next; above the 0.7 that shows Next.
    double pourCoverage = 0.9;
    BakeZone bakeZone = BakeZone::Excellent;
    bool x3Video = true;
    bool panVideo = true;
    bool decorationVideo = true;
    // Dispensers used a level, and whether the video-locked ones count among them.
    int toppings = 2;
    bool rewardedToppings = false;
    int piecesPerTopping = 6;
    // Opens the store whenever its badge says something is affordable, and buys it.
    bool storeBuys = true;
    // The share of ad loads that fill; the settings' value when absent.
    std::optional<double> adNetworkFillRate;

    struct Loaded;
    // The strategy in `path`, or a message naming the file and the field at fault.
    static Loaded Load(const std::string& path);
    static Loaded Parse(std::string_view text, const std::string& origin);

    static std::string_view ZoneName(BakeZone zone);
};

struct Strategy::Loaded {
    std::optional<Strategy> strategy;
    std::string error;
};
