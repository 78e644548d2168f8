/*
 * Checks request headers before they are handed to the wire. A name must be a non-empty run of
 * token characters and a value must hold no CR, LF or NUL; the first breach found is reported
 * through `error`.
 */
#include "engine/net/WebTransfer.h"

#include "engine/core/Format.h"

namespace engine {

namespace {

bool IsTokenChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    for (char allowed : std::string_view("!#$%&'*+-.^_`|~"))
        if (c == static_cast<unsigned char>(allowed))
            return true;
    return false;
}

}  // namespace

bool CheckRequestHeader(const std::string& name, const std::string& value, std::string& error) {
    bool nameOk = !name.empty();
    for (char c : name)
        nameOk = nameOk && IsTokenChar(static_cast<unsigned char>(c));
    if (!nameOk) {
        error = Format("invalid request header name \"{0}\"", name);
        return false;
    }
    for (char c : value) {
        // NUL is refused too: the header line is passed on as a C string and would be cut there.
        if (c == '\r' || c == '\n' || c == '\0') {
            error = Format("the value of request header \"{0}\" holds a line break", name);
            return false;
        }
    }
    return true;
}

}  // namespace engine
