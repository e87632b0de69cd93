// Settings of the stand-ins: the defaults, the file, and checked changes.
#include "platform/sdk/SdkSettings.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/base/DataFile.h"
#include "platform/engine/base/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/InAppReviewService.h"

namespace dd {
namespace {

using json = nlohmann::json;

// Keeps a JSON tree that starts as a copy of the defaults and is changed through Set, which tests
// each key and value against those defaults. Load passes a file's entries to SetAll, which
// flattens nested groups into dotted keys for Set. The readers turn a dotted key into a JSON
// pointer and fall back to null, 0 or an empty text when nothing fits. The defaults are therefore
// the schema as well as the start values: apart from remote values, a setting must have an entry
// here before it can be changed.
json MakeDefaults() {
    return json::parse(R"({
        "seed": 1,
        "overlaySeconds": 3.0,
        "rewarded": "watched",
        "reachability": "real",
        "revenueUsd": 0.0025,
        "mediated": {
            "initSeconds": 0.5,
            "loadSeconds": 1.0,
            "fill": {"interstitial": 1.0, "rewarded": 1.0, "banner": 1.0, "mrec": 1.0},
            "loadErrorCode": 204,
            "displayErrorCode": 0,
            "networks": ["AdMob", "OpenBid"]
        },
        "direct": {
            "initSeconds": 0.5,
            "loadSeconds": 1.0,
            "fill": {"rewarded": 1.0, "interstitial": 1.0, "banner": 1.0, "appOpen": 1.0},
            "loadErrorCode": 3,
            "displayErrorCode": 0
        },
        "analytics": {"seconds": 0.2, "dependencyStatus": "Available"},
        "remoteConfig": {"seconds": 0.5, "fetch": "success", "throttleSeconds": 3600, "values": {}},
        "review": {"seconds": 0.3, "requestError": "NoError", "launchError": "NoError"}
    })");
}

template <size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

// The settings whose text must be one of a few words.
const std::map<std::string, std::vector<std::string>, std::less<>>& Choices() {
    // The transparent comparison lets Set look up a string_view without building a string.
    static const std::map<std::string, std::vector<std::string>, std::less<>> choices{
        {"rewarded", {"watched", "closedEarly"}},
        {"reachability", {"real", "offline", "carrier", "wifi"}},
        {"remoteConfig.fetch", {"success", "throttled", "error", "invalid", "pending", "cancelled"}},
        {"analytics.dependencyStatus", Names(kDependencyStatusNames)},
        {"review.requestError", Names(kReviewErrorNames)},
        {"review.launchError", Names(kReviewErrorNames)},
    };
    return choices;
}

json::json_pointer Pointer(std::string_view key) {
    std::string path = "/" + std::string(key);
    // "mediated.fill.banner" becomes "/mediated/fill/banner".
    std::replace(path.begin(), path.end(), '.', '/');
    return json::json_pointer(path);
}

// The default under a dotted key, walking objects only (no setting lives inside a list); null when none.
const json* Find(const json& root, std::string_view key) {
    const json* at = &root;
    // For "mediated.fill.banner" the dots are at 8 and 13, so the names start at 0, 9 and 14; the
    // last has no dot after it and its value is returned.
    for (size_t start = 0;;) {
        const size_t dot = key.find('.', start);
        const std::string name(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        // An empty key, a doubled dot or a trailing dot gives an empty name, and a key such as
        // "seed.x" tries to step into a number; each ends as not found.
        if (name.empty() || !at->is_object()) return nullptr;
        const auto found = at->find(name);
        if (found == at->end()) return nullptr;
        at = &*found;
        if (dot == std::string_view::npos) return at;
        start = dot + 1;
    }
}

// JSON stores whole and fractional numbers as different types, so without the first test a plain 3
// would be refused for a default of 3.0.
bool SameKind(const json& a, const json& b) { return (a.is_number() && b.is_number()) || a.type() == b.type(); }

}  // namespace

// Parentheses matter here: with braces, some compilers would wrap the object in a one-element
// array.
SdkSettings::SdkSettings() : _values(Defaults()) {}

const json& SdkSettings::Defaults() {
    static const json defaults = MakeDefaults();
    return defaults;
}

std::string SdkSettings::Set(std::string_view key, const json& value) {
    const std::string unknown = "unknown setting \"" + std::string(key) + "\"";
    // Both characters have a meaning in a JSON pointer: a slash would add a level that the dotted
    // check never saw, and a tilde starts an escape.
    if (key.find('/') != std::string_view::npos || key.find('~') != std::string_view::npos) return unknown;
    // Remote values are free keys of any kind; everything else must exist with the same kind of value.
    constexpr std::string_view kRemote = "remoteConfig.values.";
    // Exactly one name may follow the prefix. "remoteConfig.values.color" qualifies, while
    // "remoteConfig.values.a.b" falls through to the lookup in the defaults and is unknown there.
    const bool remoteValue = key.starts_with(kRemote) && key.size() > kRemote.size() &&
                             key.find('.', kRemote.size()) == std::string_view::npos;
    if (!remoteValue) {
        const json* found = Find(Defaults(), key);
        if (!found) return unknown;
        const json& current = *found;
        if (!SameKind(current, value))
            return "setting \"" + std::string(key) + "\" takes a value like " + current.dump();
        // An empty list is accepted. Items are compared with the first default item, so a list
        // among the defaults must not be empty.
        if (current.is_array() && !value.empty() &&
            !std::all_of(value.begin(), value.end(), [&](const json& item) { return SameKind(current.front(), item); }))
            return "setting \"" + std::string(key) + "\" takes a list like " + current.dump();
        if (auto choice = Choices().find(key); choice != Choices().end()) {
            const auto& words = choice->second;
            // The kind check above has already ensured a string, so get cannot throw here.
            if (std::find(words.begin(), words.end(), value.get<std::string>()) == words.end()) {
                std::string list;
                for (const auto& w : words) list += (list.empty() ? "" : ", ") + w;
                return "setting \"" + std::string(key) + "\" is one of " + list;
            }
        }
        // Replacing a whole group would let its entries skip the checks above and drop those not
        // named.
        if (current.is_object() && key != "remoteConfig.values")
            return "setting \"" + std::string(key) + "\" is a group; set its entries one by one";
    }
    // Indexing with a pointer creates a missing entry, which is how a new remote value comes into
    // being.
    _values[Pointer(key)] = value;
    return {};
}

void SdkSettings::SetAll(const json& values, const std::string& prefix, const std::string& source) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string key = prefix + it.key();
        // Groups are walked down to single settings, so {"mediated": {"fill": {"banner": 0}}}
        // arrives at Set as "mediated.fill.banner" with 0. The remote values are handed over as
        // one object and replace the earlier set.
        const bool group = it->is_object() && key != "remoteConfig.values";
        if (group) {
            SetAll(*it, key + ".", source);
            continue;
        }
        if (std::string problem = Set(key, *it); !problem.empty())
            Log::Write("sdk settings: " + source + ": " + problem);
    }
}

// Taken whole or not at all: a damaged file leaves every setting at its default.
void SdkSettings::Load(const std::filesystem::path& file) {
    // Starts from the present values, so settings the file does not name keep what they have.
    SdkSettings loaded = *this;
    const bool taken = DataFile::ReadJson(file, "sdk settings", "the defaults are used", [&](const json& document) {
        if (!document.is_object()) return std::string("not a JSON object");
        loaded.SetAll(document, "", file.string());
        return std::string();
    });
    if (taken) *this = std::move(loaded);
}

const json& SdkSettings::At(std::string_view key) const {
    static const json none;
    const auto pointer = Pointer(key);
    // Looked up first because at() throws for a missing entry. The result refers into the tree, so
    // it must not be kept across a later Set or Load.
    return _values.contains(pointer) ? _values.at(pointer) : none;
}

double SdkSettings::Number(std::string_view key) const {
    const json& value = At(key);
    // A missing key and a value of another kind both read as 0, so a misspelled key shows up as a
    // zero and not as an error.
    return value.is_number() ? value.get<double>() : 0.0;
}

const std::string& SdkSettings::Text(std::string_view key) const {
    static const std::string none;
    const json& value = At(key);
    return value.is_string() ? value.get_ref<const std::string&>() : none;
}

}  // namespace dd
