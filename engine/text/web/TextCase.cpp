#include "engine/text/TextCase.h"

#include "engine/text/SmallTextCase.h"

namespace engine {

// The page's texts are English and Russian; the table holds their letters without ICU's data.
std::string TextCase::ToUpper(std::string_view text, std::string_view language) {
    return SmallTextCase::ToUpper(text, language);
}

}  // namespace engine
