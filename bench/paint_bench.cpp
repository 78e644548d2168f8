// Painting the pancake: the disc kernel against the rule's literal loop, the bound for the same
// work at each vector width the kernel runs with, and whole frames of growing drops with their
// texture uploads.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "bench/paint_bench.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include <algorithm>

#include "game/PaintLanes-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace paint_bench::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;
using Assets::Scripts::RunCounts;
using Assets::Scripts::HWY_NAMESPACE::LaneCounts;
using Assets::Scripts::HWY_NAMESPACE::PixelTag;

// The same number of pixel visits as a drop's lifetime, counted and stored with the kernel's
// vectors and counting, but as contiguous runs over the largest disc's footprint, which stays
// in the first-level cache. It has none of the kernel's row edges, overlaps or growth
// bookkeeping, and none of the cache conflicts of rows 1 KiB apart, so no disc kernel can beat
// it. Runs are cut to whole pairs of vectors, which leaves out a few visits: that only makes
// the bound lower.
int32_t FillLimit(uint32_t* run, int32_t visits, int32_t footprint, const uint32_t* fills,
                  uint32_t want) {
    const PixelTag d;
    const auto N = static_cast<int32_t>(hn::Lanes(d));
    // Two sets of counts, so neither addition waits on the other.
    LaneCounts even(want);
    LaneCounts odd(want);
    int pass = 0;
    for (int32_t left = visits; left > 0; left -= footprint) {
        const int32_t n = std::min(left, footprint) / (2 * N) * (2 * N);
        const auto fill = hn::Set(d, fills[pass++ % 2]);
        for (int32_t i = 0; i < n; i += 2 * N) {
            const auto a = hn::LoadU(d, run + i);
            const auto b = hn::LoadU(d, run + i + N);
            even.Add(a);
            odd.Add(b);
            hn::StoreU(fill, d, run + i);
            hn::StoreU(fill, d, run + i + N);
        }
    }
    const RunCounts a = even.Total();
    const RunCounts b = odd.Total();
    return a.blank + a.correct + b.blank + b.correct;
}

}  // namespace paint_bench::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "game/DiscKernel.h"
#include "game/PaintSurface.h"

namespace paint_bench {
HWY_EXPORT(FillLimit);
}  // namespace paint_bench

namespace {

using namespace Assets::Scripts;
using engine::Color32;

const Color32 Correct(240, 200, 120, 255);
const Color32 Other(90, 40, 20, 255);
const Color32 Clear(0, 0, 0, 0);  // paints pixels blank again, so a mix persists

constexpr int LifetimePixels = 31897;  // discs of radius 9 to 31

// The disc as the rule states it: column-outer, row-inner, one pixel at a time.
struct ReferenceSurface {
    std::vector<Color32> pixels = std::vector<Color32>(PaintPixelCount);
    Color32 correctColor = Correct;
    int32_t correctPixels = 0;
    int32_t totalPixels = 0;

    void ResetCounters() { correctPixels = totalPixels = 0; }

    static bool SameRgb(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

    void Spread(int cx, int cy, int r, Color32 color) {
        const int centre = cy * 256 + cx;
        if (centre >= 0 && centre < PaintPixelCount)
            pixels[centre] = color;
        if (r <= 0)
            return;
        for (int dx = -r; dx < r; ++dx) {
            for (int dy = -r; dy < r; ++dy) {
                const int index = (cy + dy) * 256 + (cx + dx);
                if (dx * dx + dy * dy <= r * r && index >= 0 && index < PaintPixelCount) {
                    const Color32 old = pixels[index];
                    if (old.a == 0)
                        totalPixels += 1;
                    if (SameRgb(old, correctColor) && !SameRgb(color, correctColor)) {
                        correctPixels -= 1;
                    }
                    if (!SameRgb(old, correctColor) && SameRgb(color, correctColor)) {
                        correctPixels += 1;
                    }
                    pixels[index] = color;
                }
            }
        }
    }
};

struct FastSurface {
    std::vector<Color32> pixels = std::vector<Color32>(PaintPixelCount);
    PaintCounters counters;
    DirtyRows dirty;

    void ResetCounters() { counters = {}; }

    void Spread(int cx, int cy, int r, Color32 color) {
        const PaintCanvas canvas{
            std::span<Color32, PaintPixelCount>(pixels.data(), PaintPixelCount), Correct, counters,
            dirty};
        PaintDisc(canvas, cx, cy, r, color);
    }
};

void FillMixed(std::vector<Color32>& pixels) {
    std::mt19937 random(7);
    const std::array<Color32, 4> colors{Clear, Correct, Other,
                                        Color32(Correct.r, Correct.g, Correct.b, 0)};
    for (Color32& pixel : pixels)
        pixel = colors[random() % colors.size()];
}

struct Centre {
    int x;
    int y;
};

std::vector<Centre> Centres() {
    std::mt19937 random(11);
    std::vector<Centre> centres(1024);
    for (Centre& c : centres)
        c = {static_cast<int>(random() % 256), static_cast<int>(random() % 256)};
    return centres;
}

const std::array<Color32, 3> PassColors{Correct, Other, Clear};

template <class Surface>
void DiscPass(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    const std::vector<Centre> centres = Centres();
    Surface surface;
    FillMixed(surface.pixels);
    size_t next = 0;
    for (auto _ : state) {
        const Centre c = centres[next % centres.size()];
        surface.Spread(c.x, c.y, r, PassColors[next % PassColors.size()]);
        benchmark::ClobberMemory();
        if (++next % centres.size() == 0) {
            // The counters of a long run would overflow; keep them in range.
            surface.ResetCounters();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DiscPassReference(benchmark::State& state) {
    DiscPass<ReferenceSurface>(state);
}
void BM_DiscPass(benchmark::State& state) {
    DiscPass<FastSurface>(state);
}
BENCHMARK(BM_DiscPassReference)->Arg(9)->Arg(20)->Arg(31);
BENCHMARK(BM_DiscPass)->Arg(9)->Arg(20)->Arg(31);

template <class Surface>
void DropLifetime(benchmark::State& state) {
    Surface surface;
    FillMixed(surface.pixels);
    int drop = 0;
    for (auto _ : state) {
        const Color32 color = drop++ % 2 == 0 ? Correct : Other;
        for (int r = 9; r <= 31; ++r)
            surface.Spread(97, 141, r, color);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * LifetimePixels);
}

void BM_DropLifetimeReference(benchmark::State& state) {
    DropLifetime<ReferenceSurface>(state);
}
void BM_DropLifetime(benchmark::State& state) {
    DropLifetime<FastSurface>(state);
}
BENCHMARK(BM_DropLifetimeReference);

void BM_FillLimit(benchmark::State& state) {
    constexpr int Footprint = 3040;  // a disc of radius 31, rounded up to 32 pixels
    static_assert(LifetimePixels > Footprint);
    std::vector<Color32> pixels(PaintPixelCount);
    FillMixed(pixels);
    // Vectors on cache-line boundaries, as the fastest form of the work has them: each
    // unaligned one would span two lines.
    void* start = pixels.data() + 12345;
    size_t room = (PaintPixelCount - 12345) * sizeof(Color32);
    auto* const run =
        static_cast<uint32_t*>(std::align(64, Footprint * sizeof(Color32), start, room));
    const auto word = [](Color32 c) {
        uint32_t v;
        std::memcpy(&v, &c, sizeof v);
        return v;
    };
    const uint32_t fills[2] = {word(Correct), word(Other)};
    int32_t sink = 0;
    for (auto _ : state) {
        sink += HWY_DYNAMIC_DISPATCH(paint_bench::FillLimit)(run, LifetimePixels, Footprint, fills,
                                                             word(Correct));
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * LifetimePixels);
}

// A drop's lifetime and its bound at each vector width the kernel runs with, side by side.
void RegisterWidths() {
    for (int64_t target : PaintTargets()) {
        const auto withTarget = [target](void (*run)(benchmark::State&)) {
            return [target, run](benchmark::State& state) {
                hwy::SetSupportedTargetsForTest(target);
                run(state);
                hwy::SetSupportedTargetsForTest(0);
            };
        };
        const std::string width = std::string("/") + hwy::TargetName(target);
        benchmark::RegisterBenchmark(("BM_DropLifetime" + width).c_str(),
                                     withTarget(BM_DropLifetime));
        benchmark::RegisterBenchmark(("BM_FillLimit" + width).c_str(), withTarget(BM_FillLimit));
    }
}

// A pancake of four parts being poured on: each part has a pour point that drifts across it
// and drops land around it, as a stream of batter does; ages are spread so that drops finish
// and new ones arrive every frame.
class PouredPancake {
public:
    static constexpr int Parts = 4;
    static constexpr float Frame = 1.0f / 60.0f;

    explicit PouredPancake(int drops) : _random(3) {
        for (int i = 0; i < Parts; ++i)
            _dropsPerPart[i] = drops / Parts + (i < drops % Parts);
        for (PaintSurface& part : _parts)
            part.correctColor = Correct;
        for (auto& texture : _textures)
            texture.resize(PaintPixelCount);
        for (int frame = 0; frame < 120; ++frame)
            Step();
    }

    // One frame: growth and the uploads of every part that had drops, then new drops.
    void Step() {
        ++_frame;
        for (int i = 0; i < Parts; ++i) {
            if (_parts[i].Grow(Frame))
                Upload(i, _parts[i].TakeDirtyRows());
            Refill(i);
        }
    }

    // One frame of growth whose dirty rows are kept instead of uploaded.
    std::array<DirtyRows, Parts> StepKeepingRows() {
        std::array<DirtyRows, Parts> rows;
        for (int i = 0; i < Parts; ++i) {
            _parts[i].Grow(Frame);
            rows[i] = _parts[i].TakeDirtyRows();
        }
        return rows;
    }

    void Upload(int part, const DirtyRows& rows) {
        for (const RowRun& run : rows.Runs()) {
            const size_t offset = static_cast<size_t>(run.first) * PaintTextureSize;
            std::memcpy(_textures[part].data() + offset, _parts[part].Pixels().data() + offset,
                        static_cast<size_t>(run.count) * PaintTextureSize * sizeof(Color32));
        }
    }

    int DropCount() const {
        int drops = 0;
        for (const PaintSurface& part : _parts)
            drops += static_cast<int>(part.Drops().size());
        return drops;
    }

    void UploadFull(int part) {
        std::memcpy(_textures[part].data(), _parts[part].Pixels().data(),
                    PaintPixelCount * sizeof(Color32));
    }

private:
    void Refill(int part) {
        // A steady stream: a drop lives 59 frames, so a share of n needs n / 58 new drops a frame.
        const int share = _dropsPerPart[part];
        const int missing = share - static_cast<int>(_parts[part].Drops().size());
        const int arriving = std::min(missing, (share + 57) / 58);
        for (int k = 0; k < arriving; ++k) {
            const float t = static_cast<float>(_frame) * 0.004f + static_cast<float>(part);
            const float u = 0.5f + 0.35f * std::sin(t * 2.1f);
            const float v = 0.5f + 0.35f * std::cos(t * 1.3f);
            std::uniform_real_distribution<float> jitter(-0.06f, 0.06f);
            const Color32 color = (_random() % 3 == 0) ? Other : Correct;
            _parts[part].AddDrop(u + jitter(_random), v + jitter(_random), color);
        }
    }

    std::array<int, Parts> _dropsPerPart{};
    int _frame = 0;
    std::mt19937 _random;
    std::array<PaintSurface, Parts> _parts;
    std::array<std::vector<Color32>, Parts> _textures;
};

void BM_FrameWithDrops(benchmark::State& state) {
    PouredPancake pancake(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pancake.Step();
        benchmark::ClobberMemory();
    }
    state.counters["drops"] = pancake.DropCount();
}
BENCHMARK(BM_FrameWithDrops)->Arg(10)->Arg(100)->Arg(1000);

void BM_UploadFullBuffer(benchmark::State& state) {
    PouredPancake pancake(100);
    for (auto _ : state) {
        for (int part = 0; part < PouredPancake::Parts; ++part)
            pancake.UploadFull(part);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * PouredPancake::Parts * PaintPixelCount * 4);
}
BENCHMARK(BM_UploadFullBuffer);

void BM_UploadDirtyRows(benchmark::State& state) {
    PouredPancake pancake(100);
    const std::array<DirtyRows, PouredPancake::Parts> rows = pancake.StepKeepingRows();
    int dirty = 0;
    for (const DirtyRows& part : rows)
        dirty += part.RowTotal();
    for (auto _ : state) {
        for (int part = 0; part < PouredPancake::Parts; ++part)
            pancake.Upload(part, rows[part]);
        benchmark::ClobberMemory();
    }
    state.counters["dirty_rows"] = dirty;
    state.SetBytesProcessed(state.iterations() * dirty * PaintTextureSize * 4);
}
BENCHMARK(BM_UploadDirtyRows);

}  // namespace

int main(int argc, char** argv) {
    RegisterWidths();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#endif  // HWY_ONCE
