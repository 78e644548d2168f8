#include <iostream>

#include "engine/platform/RunOptions.h"
#include "pancake/HeadlessRun.h"

int main(int argc, char** argv) {
    engine::RunOptionsResult parsed = engine::ParseRunOptions(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "pancake: " << parsed.error << "\nTry 'pancake --help'.\n";
        return 2;
    }
    const engine::RunOptions& options = *parsed.options;
    if (options.help) {
        std::cout << engine::RunOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << engine::RunOptions::Version() << '\n';
        return 0;
    }
    if (!options.headless) {
        std::cerr << "pancake: this build has no window yet; run it with --headless\n";
        return 2;
    }
    return RunHeadless(options);
}
