// SdkScreen: what the stand-ins put on the game's screen. A full-screen ad or the review sheet covers the
// game with an overlay the player closes (headless runs close it themselves after "overlaySeconds" of
// real time); while it is up game time stands still, and the game gets OnApplicationPause(true) as it
// opens and OnApplicationPause(false) as it closes, as a phone does for another activity. Banners that
// are showing are boxes at their positions. Drawn with the canvas UI on a persistent object; owned by SdkHost.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>

#include "platform/engine/base/Signal.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class SdkSettings;

class SdkScreen {
public:
    SdkScreen(const SdkSettings& settings, bool closesItself);
    ~SdkScreen();
    SdkScreen(const SdkScreen&) = delete;
    SdkScreen& operator=(const SdkScreen&) = delete;

    // Covers the game; false (and nothing opens) while another overlay is up. `onClosed` runs after the
    // game has been resumed, with whether the overlay stayed up for its full time; `onTapped` (optional)
    // when the player taps the overlay anywhere but its close button.
    bool OpenOverlay(const std::string& title, std::function<void(bool completed)> onClosed,
                     std::function<void()> onTapped = nullptr);
    bool OverlayOpen() const { return _open; }
    // The player's close (the overlay's close button).
    void CloseOverlay();

    // A banner box at `anchor` (fractions of the screen, (0, 1) = top left) of `size` canvas units.
    void ShowBanner(int id, const std::string& label, glm::vec2 anchor, glm::vec2 size);
    void HideBanner(int id);
    int VisibleBannerCount() const { return static_cast<int>(_banners.size()); }

private:
    void Close(bool completed);
    GameObject& Root();

    const SdkSettings& _settings;
    bool _closesItself;
    bool _open = false;
    int _generation = 0;  // which opening a pending self-close belongs to
    double _openedAt = 0.0;
    float _timeScaleBefore = 1.0f;
    std::function<void(bool)> _onClosed;
    Ref<GameObject> _root;
    Ref<GameObject> _overlay;
    ScopedConnection _closeClicked;  // the overlay's close button, which calls back into this
    std::map<int, Ref<GameObject>> _banners;
};

}  // namespace dd
