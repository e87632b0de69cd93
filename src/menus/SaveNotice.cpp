// The notice that progress cannot be saved: shown when saving stops working, hidden after a while.
#include "menus/SaveNotice.h"

#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/prefs/PlayerPrefs.h"

namespace dd {

void SaveNotice::Awake() { DontDestroyOnLoad(gameObject()); }

// Saving working again ends the spell, so a later failure is told again.
void SaveNotice::Update() {
    const double now = Time::realtimeSinceStartupAsDouble;
    if (PlayerPrefs::Saving()) {
        _told = false;
    } else if (!_told) {
        _told = true;
        _hideAt = now + showSeconds;
        if (panel) panel->SetActive(true);
    }
    if (_hideAt >= 0.0 && now >= _hideAt) {
        _hideAt = -1.0;
        if (panel) panel->SetActive(false);
    }
}

void SaveNotice::Describe(TypeRegistry& registry) {
    registry.Component<SaveNotice>("SaveNotice")
        .Field("panel", &SaveNotice::panel)
        .Field("showSeconds", &SaveNotice::showSeconds);
}

}  // namespace dd
