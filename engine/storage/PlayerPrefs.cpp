/*
 * Static calls here forward to one process-wide Preferences object, which Current looks up anew
 * each time. Use swaps that object, and while none is installed a built-in in-memory store
 * answers. Scope installs a store for its own lifetime and then restores the previous one, so
 * nested scopes must end in reverse order.
 */
#include "engine/storage/PlayerPrefs.h"

#include <utility>

namespace engine {

std::shared_ptr<Preferences>& PlayerPrefs::Installed() {
    static std::shared_ptr<Preferences> installed;
    return installed;
}

Preferences& PlayerPrefs::Current() {
    // Lives until the process ends: values set before Use are not carried into the installed
    // store, but they are there again after Use(nullptr).
    static Preferences inMemory;
    const auto& installed = Installed();
    return installed ? *installed : inMemory;
}

void PlayerPrefs::Use(std::shared_ptr<Preferences> preferences) {
    Installed() = std::move(preferences);
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) {
    return Current().GetInt(key, def);
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return Current().GetFloat(key, def);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Current().GetString(key, def);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Current().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Current().Flush();
}
bool PlayerPrefs::SaveChanges() {
    return Current().FlushChanges();
}

PlayerPrefs::Scope::Scope() : Scope(std::make_shared<Preferences>()) {}

PlayerPrefs::Scope::Scope(std::shared_ptr<Preferences> preferences)
    : installed_(preferences ? std::move(preferences) : std::make_shared<Preferences>()),
      previous_(Installed()) {
    // previous_ must already hold the old store here, since this assignment drops it from the
    // slot.
    Installed() = installed_;
}

PlayerPrefs::Scope::~Scope() {
    // Once more even after a failure: this is the last chance.
    if (installed_->HasUnsavedChanges())
        installed_->Flush();
    // An empty previous_ brings the in-memory store back.
    Installed() = std::move(previous_);
}

}  // namespace engine
