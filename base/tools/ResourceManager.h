#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace BaseModule::Tools {

// The sprites the screens look up by name, whatever the letter case of the key.
class ResourceManager : public engine::Behaviour {
public:
    // Editor-set; the name is spelled so in the scene files.
    std::vector<std::shared_ptr<engine::Sprite>> spites;

    static ResourceManager* Instance() { return _instance.Get(); }
    // Empty, with a warning, when no sprite has that name.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
    // For art that is optional: no warning.
    bool HasSprite(std::string_view name) const;

protected:
    void Awake() override;

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> _sprites;
    static inline engine::Ref<ResourceManager> _instance;
};

}  // namespace BaseModule::Tools
