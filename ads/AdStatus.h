#pragma once

namespace AdsModule {

// The result of an ad request, answered once through the caller's callback.
enum class AdStatus : int { Failed = 0, Ok = 1, Closed = 2, NoLoadedBlocks = 3 };

}  // namespace AdsModule
