/*
 * Paints a run's level reports onto a cairo image surface and saves it as a PNG. Draw scans the
 * reports for the level range and the highest coin count, then builds the X and Y mappings that
 * the ticks, the coins line and the timeline markers share. Cairo paints in call order, later
 * shapes over earlier ones, so the grid goes down first and the legend last. The small helpers set
 * their own colour on the shared context, so a caller cannot count on the colour it set before
 * calling one.
 */
#include "pancake/autoplay/EconomyChart.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace {

struct Rgb {
    double r, g, b;
};

constexpr Rgb kInk{0.20, 0.16, 0.13};
constexpr Rgb kGrid{0.86, 0.83, 0.79};
constexpr Rgb kCoins{0.85, 0.58, 0.05};
constexpr Rgb kPan{0.16, 0.42, 0.75};
constexpr Rgb kDecoration{0.55, 0.27, 0.66};
constexpr Rgb kStore{0.18, 0.60, 0.34};

// The plot of the coins, and the band of the timeline under it.
constexpr double kLeft = 100, kRight = EconomyChart::kWidth - 40;
// Cairo's y grows downwards, so the bottom of the plot has the larger value.
constexpr double kTop = 80, kBottom = 470;
constexpr double kBandTop = 560, kRowHeight = 50;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void SetColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// 1, 2 or 5 times a power of ten, so that about `count` steps cover `range`.
double NiceStep(double range, int count) {
    // The floor of 1 keeps log10 away from zero when the range is empty.
    const double raw = std::max(range, 1.0) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // A range of 430 in 6 steps gives raw 71.7 and power 10; 10, 20 and 50 are too small, so the
    // step is 100. No step goes below 1, since the tick labels are cut to whole numbers and would
    // repeat.
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power)
            return std::max(1.0, m * power);
    return std::max(1.0, 10.0 * power);
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double size, double alignX,
          Rgb color = kInk) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    SetColor(cr, color);
    // alignX is the share of the text's width left of x: 0 starts it there, 0.5 centres it, 1 ends
    // it there. Taking off the bearing aligns the ink itself; y is the baseline.
    cairo_move_to(cr, x - extents.width * alignX - extents.x_bearing, y);
    cairo_show_text(cr, text.c_str());
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb color, double width) {
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// A pan is a circle, a decoration a diamond, a store buy a square.
void Marker(cairo_t* cr, LevelReport::Unlock::Kind kind, bool bought, double x, double y) {
    constexpr double r = 8;
    using Kind = LevelReport::Unlock::Kind;
    // Tested before the kind, so anything bought is a square.
    if (bought) {
        SetColor(cr, kStore);
        cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
    } else if (kind == Kind::Pan) {
        SetColor(cr, kPan);
        // After a Text call cairo still has a current point, and the arc joins on from it with a
        // line. Filled, that line encloses no area and stays invisible; a stroke would show it.
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    } else {
        SetColor(cr, kDecoration);
        // Corners 10 from the centre give an area of 200, about the circle's 201.
        cairo_move_to(cr, x, y - r - 2);
        cairo_line_to(cr, x + r + 2, y);
        cairo_line_to(cr, x, y + r + 2);
        cairo_line_to(cr, x - r - 2, y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

}  // namespace

// Expects the levels in ascending order, as the ends of the axis come from the first and last
// report. An empty list still gives axes and a legend. A failed surface makes the drawing calls do
// nothing, so the failure surfaces in the status of the final write.
bool EconomyChart::Draw(const std::vector<LevelReport>& levels, const std::string& path,
                        std::string& error) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight),
                    &cairo_surface_destroy);
    Context context(cairo_create(surface.get()), &cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1.0, 0.99, 0.96);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const int first = levels.empty() ? 1 : levels.front().level;
    const int last = levels.empty() ? 1 : levels.back().level;
    int most = 0;
    for (const LevelReport& level : levels)
        most = std::max({most, level.coinsAfter, level.coinsBefore});
    const double yStep = NiceStep(most, 6);
    // Rounds the top up to a whole step: 430 coins with a step of 100 give 500. With no coins at
    // all it is one step, so Y does not divide by zero.
    const double yMax = std::max(yStep, std::ceil(most / yStep) * yStep);
    // At least 1, so a single level lands on the left edge instead of dividing by zero.
    const double xSpan = std::max(1, last - first);
    const auto X = [&](double level) { return kLeft + (level - first) / xSpan * (kRight - kLeft); };
    // With yMax 500, 250 coins land at 470 - 0.5 * 390 = 275.
    const auto Y = [&](double coins) { return kBottom - coins / yMax * (kBottom - kTop); };

    Text(cr, "Coins and unlocks per level", kWidth / 2.0, 40, 24, 0.5);

    // Axes, grid and ticks.
    const double xStep = NiceStep(last - first, 10);
    for (double c = 0; c <= yMax + 1e-9; c += yStep) {
        Line(cr, kLeft, Y(c), kRight, Y(c), kGrid, 1);
        Text(cr, std::to_string(static_cast<long>(c)), kLeft - 10, Y(c) + 5, 14, 1.0);
    }
    // Ticks sit on multiples of the step, not on the first level: levels 3 to 47 give a step of 5
    // and ticks from 5 to 45.
    for (double l = std::ceil(first / xStep) * xStep; l <= last + 1e-9; l += xStep) {
        Line(cr, X(l), kBottom, X(l), kBottom + 6, kInk, 1.5);
        Text(cr, std::to_string(static_cast<long>(l)), X(l), kBottom + 24, 14, 0.5);
    }
    Line(cr, kLeft, kTop, kLeft, kBottom, kInk, 1.5);
    Line(cr, kLeft, kBottom, kRight, kBottom, kInk, 1.5);
    Text(cr, "Level", (kLeft + kRight) / 2, kBottom + 50, 16, 0.5);
    cairo_save(cr);
    // The origin moves to the label's centre before the quarter turn, so the text turns about its
    // own place. The restore must follow, or all later drawing would be turned too.
    cairo_translate(cr, 30, (kTop + kBottom) / 2);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, "Coins after the level", 0, 0, 16, 0.5);
    cairo_restore(cr);

    // The coins.
    SetColor(cr, kCoins);
    cairo_set_line_width(cr, 2.5);
    for (size_t i = 0; i < levels.size(); ++i) {
        const double x = X(levels[i].level), y = Y(levels[i].coinsAfter);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);

    // The timeline: one row per kind, each unlock a marker at its level with its number.
    const char* rows[] = {"Pans", "Decorations", "Store buys"};
    for (int row = 0; row < 3; ++row) {
        const double y = kBandTop + kRowHeight * row;
        Line(cr, kLeft, y, kRight, y, kGrid, 1);
        Text(cr, rows[row], kLeft - 10, y + 5, 14, 1.0);
    }
    Text(cr, "Unlock timeline", kLeft, kBandTop - 28, 16, 0.0);
    for (const LevelReport& level : levels)
        for (const auto& unlock : level.unlocks) {
            using Kind = LevelReport::Unlock::Kind;
            // The row numbers index the rows array above, and the store test comes first as in
            // Marker, so shape and row agree.
            const int row = unlock.bought ? 2 : unlock.kind == Kind::Pan ? 0 : 1;
            const double x = X(level.level), y = kBandTop + kRowHeight * row;
            Marker(cr, unlock.kind, unlock.bought, x, y);
            // The store row mixes kinds, so the kind's first letter goes before the number: jar 4
            // reads "j4". The legend spells these letters out, so it depends on KindName.
            const std::string label =
                unlock.bought
                    ? LevelReport::KindName(unlock.kind).substr(0, 1) + std::to_string(unlock.id)
                    : std::to_string(unlock.id);
            Text(cr, label, x, y - 13, 11, 0.5);
        }

    // The legend, in the plot's top-left corner where the coins start low.
    const double lx = kLeft + 20, ly = kTop + 10;
    SetColor(cr, {1, 1, 1});
    cairo_rectangle(cr, lx, ly, 250, 120);
    // Keeps the path, so the stroke below can draw the border of the same box.
    cairo_fill_preserve(cr);
    SetColor(cr, kGrid);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Line(cr, lx + 12, ly + 20, lx + 40, ly + 20, kCoins, 2.5);
    Text(cr, "coins after the level", lx + 52, ly + 25, 14, 0.0);
    using Kind = LevelReport::Unlock::Kind;
    Marker(cr, Kind::Pan, false, lx + 26, ly + 47);
    Text(cr, "pan unlocked (its number)", lx + 52, ly + 52, 14, 0.0);
    Marker(cr, Kind::Decoration, false, lx + 26, ly + 74);
    Text(cr, "decoration unlocked", lx + 52, ly + 79, 14, 0.0);
    Marker(cr, Kind::Jar, true, lx + 26, ly + 101);
    Text(cr, "store buy (j = jar, p = plate)", lx + 52, ly + 106, 14, 0.0);

    cairo_surface_flush(surface.get());
    const bool written =
        cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
    // The context and surface must be gone before cairo's static data is reset, which expects no
    // live cairo objects.
    context.reset();
    surface.reset();
    // Nothing else draws with cairo, and fontconfig serves the others only while they open:
    // their caches go now rather than be left for leak checkers to count at exit.
    cairo_debug_reset_static_data();
    FcFini();
    if (!written)
        error = "cannot write the chart " + path;
    return written;
}
