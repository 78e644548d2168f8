#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace BaseModule::Tools {

// Typed access to the player's preferences. Writes stay in memory until the end of the frame,
// when the application saves all of the frame's writes in one durable save (see
// engine::PreferencesFrameSave): a kill loses at most the frame it lands in, and never splits
// it. A write whose effect must outlive the frame (a purchase the player has seen paid for)
// calls Save itself.
class Storage {
public:
    static inline engine::Event<bool> OnSoundEnableChanged;
    static inline engine::Event<bool> OnVibroEnableChanged;

    static int GetInt(std::string_view key, int def);
    static float GetFloat(std::string_view key, float def);
    static std::string GetString(std::string_view key, std::string_view def);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Stored as the int 1 or 0; true only when the stored int is exactly 1.
    static bool GetBool(std::string_view key, bool defValue);
    static void SetBool(std::string_view key, bool value);

    // Stored as the decimal numbers joined by single spaces ("1 3 4"; empty text for none).
    // A missing key answers defValues. A stored text that does not parse answers an empty
    // array and logs "Problem with parse int array"; the stored text is left as it is.
    static std::vector<int> GetArray(std::string_view key, const std::vector<int>& defValues);
    static void SetArray(std::string_view key, const std::vector<int>& array);

    // Deletes every key.
    static void Clear();

    // Writes every change made so far to disk now, in one durable save; false (with the error
    // in the log) when that failed.
    static bool Save();

    static bool LicenseAgreementWasShown();
    static void SetLicenseAgreementWasShown(bool value);

    static bool SoundsEnabled();
    static void SetSoundsEnabled(bool value);

    // Read by the vibration service before every vibration.
    static bool VibroEnabled();
    static void SetVibroEnabled(bool value);
};

}  // namespace BaseModule::Tools
