// MissionWorldTest: the game's world with physics beside it, flat ground and the global sound player, for the
// mission components; "Probe" objects count the hook calls a test wires to them.
#pragma once

#include <string>

#include "common/SoundController.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "support/game/SdkWorld.h"
#include "vehicle/GameSounds.h"

namespace dd {

class MissionWorldTest : public SdkWorldTest {
protected:
    MissionWorldTest() { WriteSoundClips(content.Path()); }

    // Loads the sound player, the ground and `objects` (more entries of the object list, comma first); one frame.
    void Open(const std::string& objects) {
        LoadScene(std::string("[") + kSoundObjects + R"(,
          {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]})" +
                  objects + "]");
        Step(1);
    }
    GameObject& Object(const std::string& path) {
        GameObject* found = world.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The hook calls the probe object at `path` has had.
    int Calls(const std::string& path) { return Object(path).GetComponent<CardRewardProbe>()->rewards; }
    // The effect the sound player is playing now, or null.
    AudioClip* Effect() {
        AudioSource& effects = *SoundController::Instance->soundAudioSource;
        return effects.isPlaying() ? effects.clip : nullptr;
    }

    PhysicsWorld physics{world};  // made after the world and gone before it
};

}  // namespace dd
