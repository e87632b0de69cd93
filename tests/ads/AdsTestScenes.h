// Scenes of the advertising tests: the ad stack as the splash scene carries it, with or without the
// app-open ads (whose 5 s show would cover the screen in tests of other ads).
#pragma once

namespace dd {

inline constexpr const char* kAdStack = R"([
    {"name": "FirebaseManager", "components": [{"type": "FirebaseManager"}]},
    {"name": "AdsManager", "components": [{"type": "AdsManager"}]},
    {"name": "AdmobManager", "components": [{"type": "AdmobManager"}]},
    {"name": "Callbacks", "components": [{"type": "Callbacks"}, {"type": "AdsCaller"}]}])";

inline constexpr const char* kAdStackWithAppOpen = R"([
    {"name": "FirebaseManager", "components": [{"type": "FirebaseManager"}]},
    {"name": "AdsManager", "components": [{"type": "AdsManager"}]},
    {"name": "AdmobManager", "components": [{"type": "AdmobManager"}],
     "children": [{"name": "AppOpenAdManager", "components": [{"type": "AppOpenAdManager"}]}]},
    {"name": "Callbacks", "components": [{"type": "Callbacks"}, {"type": "AdsCaller"}]}])";

}  // namespace dd
