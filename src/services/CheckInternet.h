// CheckInternet: the connectivity watchdog. 5 s after its first frame it reports the connection state
// once and starts its loop through Retry: it checks the device's reachability every 10 s of real time, and when
// the connection is gone it shows the no-connection panel, reports the loss and waits for Retry.
// Uses Awake (survives scene loads) and Start. Owned by its object.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

enum class InternetConnection { Connected = 0, NotConnected = 1 };
template <>
struct EnumNames<InternetConnection> {
    static constexpr std::array<std::string_view, 2> names{"Connected", "NotConnected"};
};

class CheckInternet : public Behaviour {
public:
    struct CoroutineUtil {
        // Ends once `time` seconds of real time have passed since it started, checking once a frame;
        // the game's time scale does not matter.
        static Routine WaitForRealSeconds(float time);
    };

    Ref<GameObject> panelToShow;  // the no-connection panel with its retry control
    InternetConnection currentConnection = InternetConnection::Connected;

private:
    float _waitTime = 5.0f;      // seconds of real time before the next check
    bool _retryClicked = false;  // the current check was started by Retry
    bool _running = false;       // a check loop is active; Retry then does nothing

public:
    void Awake() override;
    void Start() override;

    void Retry();
    void FirstEvent();
    Routine CheckInternetConnection();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
