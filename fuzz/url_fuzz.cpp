// The rotation request's address and URL-encoded queries and forms: whatever the values,
// decoding the query gives back exactly the pairs that went in.
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "ads/VelmoraService.h"
#include "engine/net/UrlQuery.h"
#include "engine/platform/DeviceInfo.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Checks URL encoding by a round trip: a strict decoder written here splits the produced query and
// must return the exact pairs, in order. Initialization sets up a temporary device id file once,
// and each input then tests a rotation address followed by a free query.
bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;  // the encoder writes upper case only
}

// Strict on purpose: a byte that should have been escaped fails the check instead of passing
// through. "%2F" becomes 2 * 16 + 15 = 47, a slash.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            FUZZ_CHECK(Unreserved(text[i]));
            out.push_back(text[i]);
            continue;
        }
        // Both digits must exist before they are read, so text ending in "%4" fails.
        FUZZ_CHECK(i + 2 < text.size());
        const int high = Hex(text[i + 1]), low = Hex(text[i + 2]);
        FUZZ_CHECK(high >= 0 && low >= 0);
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

Pairs Split(std::string_view query) {
    Pairs pairs;
    // No pairs encode to an empty query, which the loop would reject for its missing equals sign.
    if (query.empty())
        return pairs;
    for (size_t start = 0;;) {
        // The last pair has no '&' after it, so npos is clamped to the end. "a=1&b=" gives (a, 1)
        // and (b, empty).
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        FUZZ_CHECK(equals != std::string_view::npos);
        pairs.emplace_back(Decode(pair.substr(0, equals)), Decode(pair.substr(equals + 1)));
        if (end == query.size())
            return pairs;
        start = end + 1;
    }
}

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing during exit.
    std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pancake-fuzz-XXXXXX");
    // mkdtemp writes the unique name over the X's in place, so pattern holds the real path
    // afterwards.
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    Folder() = pattern;
    // Registered after the first call to Folder(): exit work runs in reverse, so the folder is
    // removed before the static path is destroyed.
    std::atexit(RemoveFolder);
    // The file ends in a newline, but the user_id expected below has none.
    std::ofstream(Folder() / "device-id") << "fuzz-device-1\n";
    engine::DeviceInfo::SetDeviceIdPath(Folder() / "device-id");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Fields separated by NUL bytes: token, base address, placement id, then free pairs.
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            fields.emplace_back();
        else
            fields.back().push_back(static_cast<char>(data[i]));
    }
    // Short input gets empty fields, so indexes 0 to 2 exist; longer input keeps its extra fields.
    fields.resize(std::max<size_t>(fields.size(), 3));
    int32_t placement = 0;
    // Text that is no number, or is out of range, leaves placement at 0; "12ab" gives 12.
    std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), placement);

    AdsModule::VelmoraService::SetBaseUrl(fields[1]);
    const AdsModule::VelmoraService service(7, fields[0]);
    const std::string url = service.RotationRequestUrl(placement);
    // Built from the base address as read back, so the check follows whatever SetBaseUrl stored.
    const std::string prefix =
        AdsModule::VelmoraService::BaseUrl() + AdsModule::VelmoraService::VelmoraRotationUrl + "?";
    FUZZ_CHECK(url.compare(0, prefix.size(), prefix) == 0);
    const Pairs expected{{"token", fields[0]},
                         {"user_id", "fuzz-device-1"},
                         {"app_id", "7"},
                         {"version_app", engine::DeviceInfo::ApplicationVersion()},
                         {"placement_id", std::to_string(placement)}};
    FUZZ_CHECK(Split(std::string_view(url).substr(prefix.size())) == expected);

    engine::UrlQuery query;
    Pairs added;
    // A field without a partner is left out: five fields make one pair, and so do six.
    for (size_t i = 3; i + 1 < fields.size(); i += 2) {
        query.Add(fields[i], fields[i + 1]);
        added.emplace_back(fields[i], fields[i + 1]);
    }
    // Repeated keys must survive as separate pairs in the order they were added.
    FUZZ_CHECK(Split(query.ToString()) == added);
    return 0;
}
