#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/Preferences.h"

namespace engine {

// The process-wide preferences the game's code reads and writes. The application installs
// its file-backed store with Use(); until then (and in tests that install nothing) an
// in-memory store answers, so nothing ever touches the player's real file by accident.
class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = {});

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Flushes the current store; false (with an error in the log) when that failed.
    static bool Save();
    // Flushes the current store only when a value changed since its last save.
    static bool SaveChanges();

    // Installs the current store; nullptr goes back to the built-in in-memory one.
    static void Use(std::shared_ptr<Preferences> preferences);
    static Preferences& Current();

    // Installs a store for its lifetime, saves what is still unsaved in it, and then puts back
    // the one it replaced.
    class Scope {
    public:
        // A fresh in-memory store (also when given nullptr).
        Scope();
        explicit Scope(std::shared_ptr<Preferences> preferences);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        Preferences& Get() const { return *installed_; }

    private:
        std::shared_ptr<Preferences> installed_;
        std::shared_ptr<Preferences> previous_;
    };

private:
    static std::shared_ptr<Preferences>& Installed();
};

}  // namespace engine
