// Opening the services of a run in their one order, and closing them in reverse.
#include "platform/shell/RunServices.h"

#include <cassert>

#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/prefs/PrefsStore.h"
#include "platform/sdk/SdkHost.h"

namespace dd {

RunServices::RunServices(const RunDescription& description) : _description(description) {
    Time::Reset();  // a run starts at time zero, for the events its services write as they open too
    if (description.eventSink) _eventSink = EventLog::AddSink(description.eventSink);
    if (description.sdkDataDir) _sdk = std::make_unique<SdkHost>(*description.sdkDataDir, description.headless);
    if (!description.prefsFile.empty()) {
        _prefs = PrefsStore::Open(description.prefsFile);
        _prefsScope.emplace(*_prefs);
    }
    if (!description.contentDir.empty()) {
        Resources::Configure(description.contentDir, description.registry);
        _content = true;
    }
    _audio = std::make_unique<AudioDevice>(description.headless || !description.audio, description.recordAudio);
    _world = std::make_unique<World>(description.registry);
    _world->SetBuildList(description.buildList);
    if (description.physics) _physics = std::make_unique<PhysicsWorld>(*_world);
}

RunServices::~RunServices() {
    _physics.reset();
    _world.reset();  // objects may still write preferences while they go
    _audio.reset();
    if (_content) Resources::Clear();
    _prefsScope.reset();
    _prefs.reset();
    _sdk.reset();
    _eventSink.Disconnect();
}

void RunServices::ReopenSdk() {
    assert(_sdk && "a run without outside services has none to reopen");
    _sdk.reset();
    _sdk = std::make_unique<SdkHost>(*_description.sdkDataDir, _description.headless);
}

}  // namespace dd
