// The command line: the input is the arguments, separated by NUL bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/platform/RunOptions.h"

// Turns bytes into an argument vector behind a fixed program name, parses it, and checks that
// success excludes an error text and that accepted options hold positive, finite values, with
// frames and seconds never both set.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"pancake"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    // The last word has no NUL after it: "a", NUL, "b" gives two arguments, and empty input gives
    // one empty argument.
    words.push_back(word);
    // Pointers are taken once the words are complete, since growing the vector could invalidate
    // them.
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    argv.push_back(nullptr);

    const engine::RunOptionsResult parsed =
        engine::ParseRunOptions(static_cast<int>(words.size()), argv.data());
    FUZZ_CHECK(parsed.ok() == parsed.error.empty());
    if (!parsed.ok())
        return 0;
    const engine::RunOptions& options = *parsed.options;
    FUZZ_CHECK(!(options.frames && options.seconds));
    FUZZ_CHECK(std::isfinite(options.dt) && options.dt > 0.0);
    FUZZ_CHECK(!options.frames || *options.frames > 0);
    FUZZ_CHECK(!options.seconds || (std::isfinite(*options.seconds) && *options.seconds > 0.0));
    return 0;
}
