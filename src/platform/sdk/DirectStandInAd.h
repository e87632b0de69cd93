// DirectStandInAd: an ad object of the local direct ad SDK (DirectAdStandIn). It keeps its load state,
// schedules its loads and shows on the main-thread queue, logs each call and notification, and raises
// the notifications on the SDK's worker thread. Shared by the stand-in and the game.
#pragma once

#include <atomic>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/engine/base/EventLog.h"
#include "platform/sdk/DirectAd.h"

namespace dd {

class DirectAdStandIn;

class DirectStandInAd : public DirectAd, public std::enable_shared_from_this<DirectStandInAd> {
public:
    DirectStandInAd(DirectAdStandIn& sdk, DirectAdFormat format, std::string adUnitId);

    DirectAdFormat Format() const override { return _format; }
    void LoadAd(const DirectAdRequest& request) override;
    bool IsLoaded() const override { return _state.load() == State::Loaded; }
    void Show() override;
    void Hide() override;
    void Destroy() override;

    // A banner view's place on screen.
    void Place(DirectAdSize size, DirectAdPosition position);
    // An app-open ad arrives loaded.
    void MarkLoaded() { _state = State::Loaded; }

private:
    enum class State { Idle, Loading, Loaded, Showing };

    void Note(const char* call, EventLog::Data data = EventLog::Data::object()) const;
    // Logs the notification on the main thread, then raises it on the worker (unless destroyed).
    template <class Event, class... Args>
    void Raise(const char* name, EventLog::Data data, Event& event, const Args&... args);
    void FinishLoad(int generation);
    void Present();
    void Dismiss(bool completed);
    void UpdateBox();
    DirectAdValue PaidValue() const;

    DirectAdStandIn& _sdk;
    DirectAdFormat _format;
    std::string _adUnitId;
    std::atomic<State> _state{State::Idle};
    std::atomic<bool> _destroyed{false};
    int _generation = 0;
    bool _visible = true;  // banner views show themselves once loaded
    bool _paid = false;    // a banner view's loaded ad has made its impression
    int _box = 0;
    glm::vec2 _anchor{0.5f, 1.0f};
    glm::vec2 _size{1280.0f, 90.0f};
};

}  // namespace dd
