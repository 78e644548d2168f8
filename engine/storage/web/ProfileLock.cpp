#include "engine/storage/ProfileLock.h"

#include <emscripten.h>

#include "engine/core/Format.h"

namespace engine {

// A page has no second process to fend off but a second tab. The page's script takes a Web
// Lock for the profile before the game starts (a request made before the first frame cannot
// be waited on here) and says whether it got it; without a page (a test under node) nothing
// else can hold it.
ProfileLock::Acquired ProfileLock::Acquire(const std::filesystem::path& profile, std::string*) {
    const bool held = EM_ASM_INT({ return Module.profileLockHeld == false ? 0 : 1; }) != 0;
    if (!held)
        return {std::nullopt,
                Format("the profile {0} is in use by another tab of this page", profile.string())};
    return {ProfileLock(-1), {}};
}

}  // namespace engine
