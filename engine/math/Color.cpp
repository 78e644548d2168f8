/*
 * Prints both colour types as text, with the channels in r, g, b, a order.
 */
#include "engine/math/Color.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, Color c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& out, Color32 c) {
    // A uint8_t would print as a character, hence the int.
    return out << "RGBA32(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a}
               << ')';
}

}  // namespace engine
