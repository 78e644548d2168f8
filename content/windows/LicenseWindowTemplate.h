#pragma once

#include <string>

#include "app/Window.h"
#include "content/SceneAssets.h"

namespace content {

// The first-run screen that asks for the user agreement.
class LicenseWindowTemplate {
public:
    LicenseWindowTemplate() = delete;

    // `agreementUrl` is the agreement page the link opens.
    static BaseModule::Windows::Window& Make(SceneAssets& assets, std::string agreementUrl);
};

}  // namespace content
