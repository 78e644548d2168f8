// A rotation reply near the web client's 16 MiB cap, fetched from the development service
// while frames go on: BM_LargeReplyFrames/<blocks> reports the longest frame (longest_frame_ms)
// and how many frames the fetch spanned, against BM_ParseReplyInOneFrame/<blocks>, the time the
// same reply's parse took out of one frame when it ran on the main thread.
//
// The ads manager taking a large rotation fetch, against copying the same blocks:
//   BM_AdBlocksReceived/<n> vs BM_CopyBlocks/<n>. Both take time in proportion to n: the time
//   per block (items_per_second) stays about the same from 1k to 100k blocks, drifting up only
//   as the larger sets outgrow the caches, and the ratio between the two is what keeping the
//   blocks by ad unit and handing them to the mediator costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdBlock.h"
#include "ads/AdsManager.h"
#include "ads/VelmoraService.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Objects.h"
#include "engine/net/JsonMapper.h"
#include "engine/net/WebClient.h"
#include "sdk/rotation/DevRotationServer.h"

namespace {

using AdsModule::AdBlock;
using AdsModule::VelmoraService;

// n blocks, as many placements as the service may fill with its longest replies, one ad unit
// each; every tenth placement lists an ad unit of the one before, which the first keeps.
std::vector<AdBlock> Fetched(int64_t n) {
    std::vector<AdBlock> blocks;
    const auto perPlacement = static_cast<int64_t>(VelmoraService::MaxBlocksPerPlacement);
    for (int64_t i = 0; i < n; ++i) {
        const auto placement = static_cast<int32_t>(i / perPlacement);
        const auto order = static_cast<int32_t>(i % perPlacement);
        const bool shared = placement % 10 == 9 && order == 0;
        blocks.emplace_back("unit-" + std::to_string(shared ? i - 1 : i), "rewarded",
                            VelmoraService::VelmoraProviderNetworkSdk, 74838 + placement, order);
    }
    return blocks;
}

void BM_AdBlocksReceived(benchmark::State& state) {
    const std::vector<AdBlock> blocks = Fetched(state.range(0));
    engine::World world;
    // No placements: the manager's own fetch ends at once, with nothing.
    auto& manager = world.CreateObject("ads").AddComponent<AdsModule::AdsManager>();
    for (auto _ : state) {
        manager.OnAdBlocksReceived(blocks);
        benchmark::DoNotOptimize(manager.AdBlocks.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdBlocksReceived)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

// The least the manager can do with the list: the copy it is handed.
void BM_CopyBlocks(benchmark::State& state) {
    const std::vector<AdBlock> blocks = Fetched(state.range(0));
    for (auto _ : state) {
        std::vector<AdBlock> copy = blocks;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyBlocks)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

constexpr int32_t kLargePlacement = 74838;

// The reply the service gives for a placement of `blocks` blocks.
std::string LargeReply(int64_t blocks) {
    std::string reply = R"({"ret":1,"error":"","data":[)";
    for (int64_t i = 0; i < blocks; ++i) {
        if (i > 0)
            reply += ',';
        reply += R"({"id":)" + std::to_string(i) +
                 R"(,"provider_id":24,"attributes":{"type":"rewarded","native_template_id":0,)"
                 R"("block_id":"unit-)" +
                 std::to_string(i) + R"("}})";
    }
    return reply + "]}";
}

// A development service answering one placement of `blocks` blocks, from a table in a
// temporary file.
class LargeTable {
public:
    explicit LargeTable(int64_t blocks)
        : path_(std::filesystem::temp_directory_path() /
                ("pancake-bench-rotation-" + std::to_string(::getpid()) + ".json")) {
        const std::string reply = LargeReply(blocks);
        const size_t data = reply.find('[');
        std::ofstream(path_) << "{\"" << kLargePlacement
                             << "\": " << reply.substr(data, reply.size() - data - 1) << "}";
        server_.emplace(path_);
    }
    ~LargeTable() {
        server_.reset();
        std::filesystem::remove(path_);
    }
    LargeTable(const LargeTable&) = delete;
    LargeTable& operator=(const LargeTable&) = delete;
    std::string BaseUrl() const { return server_->BaseUrl(); }

private:
    std::filesystem::path path_;
    std::optional<sdk::DevRotationServer> server_;
};

class Fetcher : public engine::Behaviour {};

// About 15.6 MB of reply at 140,000 blocks, under the client's cap.
void BM_LargeReplyFrames(benchmark::State& state) {
    LargeTable table(state.range(0));
    VelmoraService::SetBaseUrl(table.BaseUrl());
    VelmoraService service(1, "bench");
    double longest = 0;
    double frames = 0;
    for (auto _ : state) {
        engine::World world;
        engine::WebClient client(world);
        auto& fetcher = world.CreateObject("fetcher").AddComponent<Fetcher>();
        bool done = false;
        fetcher.StartCoroutine(
            service.GetAdBlocks({kLargePlacement}, {VelmoraService::VelmoraProviderNetworkSdk},
                                [&](std::vector<AdBlock> blocks) {
                                    done = true;
                                    if (blocks.empty())
                                        state.SkipWithError("the reply brought no blocks");
                                }));
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            world.Step();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
            ++frames;
        }
    }
    state.counters["reply_MB"] = static_cast<double>(LargeReply(state.range(0)).size()) / 1e6;
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LargeReplyFrames)->Arg(140'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one frame spent when the same reply was parsed on the main thread.
void BM_ParseReplyInOneFrame(benchmark::State& state) {
    const std::string reply = LargeReply(state.range(0));
    for (auto _ : state) {
        AdsModule::VelmoraRotation rotation;
        benchmark::DoNotOptimize(engine::JsonMapper::FromJson(reply, rotation).ok);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_ParseReplyInOneFrame)->Arg(140'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
