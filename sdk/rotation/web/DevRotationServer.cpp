/*
 * Answers the rotation service's requests inside the page, without opening a socket. The
 * constructor loads the table and registers a handler under kBase; the handler checks the path,
 * then lets RotationTable::Answer pull the query parameters it wants out of the URL. That handler
 * holds a raw pointer into the table owned by Impl, so the destructor replaces it before the table
 * goes away.
 */
#include "sdk/rotation/DevRotationServer.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/net/web/InPageService.h"
#include "sdk/rotation/RotationTable.h"

namespace sdk {

namespace {

// A page cannot listen on a port: the service is answered in the page, under a base address
// no network request can have.
constexpr const char* kBase = "http://rotation.in-page";

// Accepts both cases and gives -1 for anything else, which is how Decode tells a real escape from
// a stray percent sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes query encoding: "%41" becomes 4 * 16 + 1 = 65, 'A', and "a+b" becomes "a b". A '%' not
// followed by two hex digits is copied as it stands.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // Skips the two digits; the loop's own increment then steps past the '%'.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of `key` in the address's query, decoded; the first when it is there twice.
std::optional<std::string> QueryValue(std::string_view url, std::string_view key) {
    const size_t mark = url.find('?');
    if (mark == std::string_view::npos)
        return std::nullopt;
    std::string_view query = url.substr(mark + 1);
    while (!query.empty()) {
        // A missing '&' gives npos, which is clamped to the length so that the last pair runs to
        // the end.
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        // Splitting happens before decoding, so an escaped "%26" or "%3D" stays inside its key or
        // value. A pair without '=' is a key with an empty value, not an absent one.
        const size_t equals = std::min(pair.find('='), pair.size());
        if (Decode(pair.substr(0, equals)) == key)
            return Decode(pair.substr(std::min(equals + 1, pair.size())));
        // Clamped because remove_prefix must not go past the end, as it would after the last pair.
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return std::nullopt;
}

}  // namespace

struct DevRotationServer::Impl {
    std::optional<RotationTable> table;
};

DevRotationServer::DevRotationServer(const std::filesystem::path& tablePath)
    : impl_(std::make_unique<Impl>()) {
    impl_->table = RotationTable::Load(tablePath);
    // Null when the table did not load; Answer then replies with "ret" 0.
    const RotationTable* table = impl_->table ? &*impl_->table : nullptr;
    engine::ServeInPage(kBase, [table](const std::string& url) {
        // substr throws when the URL is shorter than kBase, so the handler relies on being given
        // addresses that start with it.
        std::string_view path = std::string_view(url).substr(std::string_view(kBase).size());
        if (path.substr(0, path.find('?')) != RotationTable::kPath)
            return std::string("{\"ret\": 0, \"error\": \"no such service\", \"data\": []}");
        return RotationTable::Answer(table, [&](const char* key) { return QueryValue(url, key); });
    });
    engine::Log::Info(std::string("Development rotation service in the page at ") + kBase);
}

// The handler is replaced here, in the body, because impl_ and the table it points to are
// destroyed right afterwards.
DevRotationServer::~DevRotationServer() {
    engine::ServeInPage(kBase, nullptr);
}

std::filesystem::path DevRotationServer::DefaultTablePath() {
    return std::filesystem::path("assets") / "rotation" / "rotation.json";
}

std::string DevRotationServer::BaseUrl() const {
    return kBase;
}

int DevRotationServer::port() const {
    return 0;
}

// True even without a table, since requests are still answered then; tableLoaded() tells the two
// cases apart.
bool DevRotationServer::running() const {
    return true;
}

bool DevRotationServer::tableLoaded() const {
    return impl_->table.has_value();
}

}  // namespace sdk
