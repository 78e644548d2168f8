/*
 * Reads the command line and hands the process to one of three ways of running, whose result
 * becomes the exit code. Bad options, help and version are settled before anything is started.
 */
#include <iostream>

#include "engine/platform/RunOptions.h"
#include "pancake/HeadlessRun.h"
#include "pancake/autoplay/AutoplayRun.h"
#include "pancake/WindowRun.h"

int main(int argc, char** argv) {
    engine::RunOptionsResult parsed = engine::ParseRunOptions(argc, argv);
    // The options may be dereferenced only after this check. Exit code 2 stands for a run that
    // could not start, here and when there is no display.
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
    // The autoplay option is looked at only once this branch is passed, so it takes effect in
    // headless runs alone.
    if (!options.headless) {
        if (!HasDisplay()) {
            std::cerr << "pancake: no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
                         "are unset); run it with --headless\n";
            return 2;
        }
        return RunWindow(options);
    }
    if (options.autoplay)
        return RunAutoplay(options);
    return RunHeadless(options);
}
