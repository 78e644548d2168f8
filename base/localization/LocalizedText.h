#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/DisplayText.h"

namespace BaseModule::Localization {

// Shows the text of `key` on the text label of its object when created.
class LocalizedText : public engine::Behaviour {
public:
    LocalizedText() = default;
    LocalizedText(const LocalizedText&) = default;

    // Editor-set.
    std::string key;
    bool upperCase = false;

    // Shows the text of `textKey`; a key without a text leaves the label as it is.
    void SetText(std::string_view textKey);
    // Shows the text of `key` (the not-found text when it has none), then `delimeter` and
    // `value` as they are.
    void Append(std::string_view value, std::string_view delimeter);
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) void Append(
        const T& value, std::string_view delimeter) {
        Append(engine::DisplayText::Of(value), delimeter);
    }

protected:
    void Awake() override;

private:
    std::string Cased(std::string text) const;
};

}  // namespace BaseModule::Localization
