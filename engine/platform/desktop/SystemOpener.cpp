/*
 * Starts the desktop program that opens an address, without waiting for it. Each child's id is
 * kept in one shared list, and the next call to SpawnOpener first collects those that have ended.
 */
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/ErrorText.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemOpener.h"

extern char** environ;

namespace engine {

const char* const kSystemOpener = "xdg-open";

namespace {

// Openers that have exited; without this each would stay a zombie until the game ends.
std::vector<pid_t>& Spawned() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinished() {
    auto& children = Spawned();
    // waitpid answers 0 while the child still runs; its id or an error both mean there is nothing
    // left to wait for.
    std::erase_if(children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool Application::SpawnOpener(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return false;
    ReapFinished();
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The error is returned, not left in errno. Success means the program started, not that a page
    // opened.
    const int error = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning(Format("Could not start {0}: {1}", arguments[0], ErrorText(error)));
        return false;
    }
    Spawned().push_back(child);
    return true;
}

}  // namespace engine
