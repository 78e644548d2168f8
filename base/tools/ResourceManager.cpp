#include "base/tools/ResourceManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"

namespace BaseModule::Tools {

namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, so each char goes in as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
}  // namespace

void ResourceManager::Awake() {
    // Empty slots are skipped; of names differing only in case, the later sprite wins.
    for (const auto& sprite : spites)
        if (sprite)
            _sprites[Lower(sprite->name)] = sprite;
    _instance = *this;
    engine::DontDestroyOnLoad(gameObject());
}

std::shared_ptr<engine::Sprite> ResourceManager::GetSprite(std::string_view name) const {
    std::string key = Lower(name);
    auto found = _sprites.find(key);
    if (found != _sprites.end())
        return found->second;
    engine::Log::Warning("Can`t find sprite with key: " + key);
    return nullptr;
}

bool ResourceManager::HasSprite(std::string_view name) const {
    return _sprites.contains(Lower(name));
}

}  // namespace BaseModule::Tools
