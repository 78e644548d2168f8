// A preferences file from disk. Whatever decodes must save and reload to the same values, and
// saving those again must give the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "FuzzCheck.h"
#include "engine/core/BitCast.h"
#include "engine/storage/PreferencesCodec.h"

namespace {

using engine::PreferencesCodec;

bool Same(const PreferencesCodec::Value& a, const PreferencesCodec::Value& b) {
    if (a.index() != b.index())
        return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        // A NaN keeps its sign, not its payload.
        if (std::isnan(*f))
            return std::isnan(g) && std::signbit(*f) == std::signbit(g);
        return engine::BitCast<uint32_t>(*f) == engine::BitCast<uint32_t>(g);
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PreferencesCodec::Values values;
    try {
        values = PreferencesCodec::Decode(text);
    } catch (const PreferencesCodec::FormatError&) {
        return 0;  // a damaged file: the store keeps it aside
    }
    const std::string saved = PreferencesCodec::Encode(values);
    PreferencesCodec::Values reloaded;
    try {
        reloaded = PreferencesCodec::Decode(saved);
    } catch (const PreferencesCodec::FormatError& error) {
        std::fprintf(stderr, "a saved file does not load: %s\n", error.what());
        std::abort();
    }
    FUZZ_CHECK(reloaded.size() == values.size());
    for (auto a = values.begin(), b = reloaded.begin(); a != values.end(); ++a, ++b) {
        FUZZ_CHECK(a->first == b->first);
        FUZZ_CHECK(Same(a->second, b->second));
    }
    FUZZ_CHECK(PreferencesCodec::Encode(reloaded) == saved);
    return 0;
}
