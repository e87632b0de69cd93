// Size and depth limits on JSON text; the depth is measured without recursion.
#include "platform/engine/base/JsonText.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace dd::JsonText {
namespace {

using json = nlohmann::json;

// Turns files and text into JSON in stages, each of which can end with an empty result and a
// reason in `why`. ReadFile chains ReadText, which bounds the size, and Parse, which bounds the
// nesting of the finished value. IsUtf8 stands apart from that chain and checks bytes only.
bool DeeperThan(const json& value, int limit) {
    std::vector<std::pair<const json*, int>> open{{&value, 1}};
    while (!open.empty()) {
        auto [at, depth] = open.back();
        open.pop_back();
        if (!at->is_structured()) continue;
        // Only arrays and objects count: in [[1]] the outer array is depth 1, the inner one 2, and
        // the number is skipped. Exactly `limit` levels still pass.
        if (depth > limit) return true;
        for (const json& inner : *at) open.emplace_back(&inner, depth + 1);
    }
    return false;
}

}  // namespace

std::optional<json> Parse(std::string_view text, std::string& why) {
    try {
        json value = json::parse(text);
        if (DeeperThan(value, kMaxDepth)) {
            why = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return std::nullopt;
        }
        return value;
    } catch (const json::exception& e) {
        why = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& why, std::size_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before `ec`, which may also be set for a missing file and would hide the plainer
    // reason.
    if (status.type() == std::filesystem::file_type::not_found) {
        why = "file not found";
        return std::nullopt;
    }
    if (ec) {
        why = "cannot read: " + ec.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = std::string("cannot read: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Up to one byte more than allowed, so a file that grew after the status check is still caught.
    std::string text;
    char chunk[1 << 16];
    // The last, short read sets the stream's fail state but still has a gcount above 0, so its
    // bytes are kept; the next read yields 0 and ends the loop.
    while (text.size() <= maxBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Only bad() means a real error here, since fail and eof are the normal end of a file.
    if (in.bad()) {
        why = "cannot read";
        return std::nullopt;
    }
    if (text.size() > maxBytes) {
        why = "larger than " + std::to_string(maxBytes >> 20) + " MB";
        return std::nullopt;
    }
    return text;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) continue;
        // Stray continuation bytes (0x80 to 0xBF), 0xC0, 0xC1 and anything above 0xF4 cannot lead,
        // so they get 0 and are refused.
        const int extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                          : lead >= 0xE0 && lead <= 0xEF ? 2
                          : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                         : 0;
        if (extra == 0 || text.size() - i < static_cast<std::size_t>(extra)) return false;
        // The shift leaves the lead's payload bits: masks 0x1F, 0x0F and 0x07 for 1, 2 and 3
        // further bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        uint32_t c = lead & (0x3F >> extra);
        for (int k = 0; k < extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i++]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        const uint32_t lowest = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        // E0 80 80 decodes to 0, below 0x800, so it is overlong; F4 90 80 80 gives 0x110000, past
        // the end.
        if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    }
    return true;
}

std::optional<json> ReadFile(const std::filesystem::path& file, std::string& why) {
    auto text = ReadText(file, why);
    return text ? Parse(*text, why) : std::nullopt;
}

}  // namespace dd::JsonText
