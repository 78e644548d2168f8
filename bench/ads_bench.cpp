// The ads manager taking a large rotation fetch, against copying the same blocks:
//   BM_AdBlocksReceived/<n> vs BM_CopyBlocks/<n>. Both take time in proportion to n: the time
//   per block (items_per_second) stays about the same from 1k to 100k blocks, drifting up only
//   as the larger sets outgrow the caches, and the ratio between the two is what keeping the
//   blocks by ad unit and handing them to the mediator costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ads/AdBlock.h"
#include "ads/AdsManager.h"
#include "ads/VelmoraService.h"
#include "engine/core/Objects.h"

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

}  // namespace

BENCHMARK_MAIN();
