// The water cannon: its two starts, its end and the joystick aiming.
#include "fire/FireFighter.h"

#include <algorithm>
#include <cmath>

#include "common/SoundSwitch.h"
#include "crane/PoseEasing.h"
#include "menus/Controls.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/ParticleSystem.h"

namespace dd {

// Runs the cannon from start to end. Either start shows the joystick, launches a routine that
// turns the base, and invokes onFireFightingStart without waiting for the water; the routine later
// sets startFighting and calls StartWater. That flag is what lets LateUpdate apply the joystick,
// while Update keeps handing the current sound setting to the switch that StartWater and
// EndFireFighting also drive.
void FireFighter::Update() {
    if (AudioSource* sound = audioSource.Get()) _waterSwitch.Follow(*sound, SoundSwitch::SoundOn());
}

void FireFighter::LateUpdate() {
    // Before the first start has finished its turn, the joystick moves nothing.
    if (!startFighting || !baseTransform || !pumpTransform) return;
    Transform& nozzle = pumpTransform->transform();
    const glm::vec3 e = nozzle.localEulerAngles();
    // Brings an angle from 180..360 down to -180..0, the range of the limits. With limits -20 and
    // 30, a pitch of 350 becomes -10 and passes; unwrapped it would be clamped to 30.
    float a = std::fmod(e.x, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    // Positive vertical input lowers the x angle. std::clamp requires xMin to be no greater than
    // xMax.
    const float pitch = std::clamp(a - Input::GetAxis(Axis::Vertical) * rotationSpeed, xMin, xMax);
    nozzle.SetLocalEulerAngles({pitch, e.y, e.z});
    Transform& base = baseTransform->transform();
    const float h = Input::GetAxis(Axis::Horizontal) * rotationSpeed;
    // Multiplying on the right turns the base in its own frame; on the left it would turn about
    // the parent's up axis.
    base.SetLocalRotation(base.localRotation() * Transform::Euler({0.0f, h, 0.0f}));
}

void FireFighter::StartFireFighting(float startRotation) {
    if (Controls* hud = HudControls()) hud->EnableFireFighterControls(true);
    StartCoroutine(TurnToHeadingAndStart(startRotation));
    onFireFightingStart.Invoke();
}

void FireFighter::StartFireFighting(GameObject* target) {
    if (Controls* hud = HudControls()) hud->EnableFireFighterControls(true);
    StartCoroutine(AimAtTargetAndStart(target));
    onFireFightingStart.Invoke();
}

// startFighting is not cleared, so IsFireFighting still returns true afterwards.
void FireFighter::EndFireFighting() {
    if (Controls* hud = HudControls()) hud->EnableFireFighterControls(false);
    if (ParticleSystem* water = waterEffect.Get()) water->Stop();
    if (AudioSource* sound = audioSource.Get()) _waterSwitch.Stop(*sound);
}

void FireFighter::MuteAudio(bool flag) {
    if (AudioSource* sound = audioSource.Get()) sound->mute = flag;
}

void FireFighter::StartWater() {
    if (ParticleSystem* water = waterEffect.Get()) water->Play();
    if (AudioSource* sound = audioSource.Get()) _waterSwitch.Play(*sound, SoundSwitch::SoundOn());
}

// The base eases to the heading over about a second, ends exactly on it, and the water starts a frame later.
Routine FireFighter::TurnToHeadingAndStart(float startRotation) {
    // This heading is relative to the base's parent, unlike the world heading used for a target.
    const glm::quat target = Transform::Euler({0.0f, startRotation, 0.0f});
    yMax = startRotation + 30.0f;
    yMin = startRotation - 30.0f;
    // t adds up frame times, so frames of 0.25 s give four passes, at 0.25, 0.5, 0.75 and 1. Each
    // blend starts from the base's present rotation, not from a saved one.
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::deltaTime;
        // Tested on each pass because the routine spans many frames; without a base the second
        // still runs out and the water starts.
        if (baseTransform) {
            Transform& base = baseTransform->transform();
            base.SetLocalRotation(BlendRotation(base.localRotation(), target, t));
        }
        co_await NextFrame();
    }
    co_await NextFrame();
    startFighting = true;
    StartWater();
}

// A frame later the base snaps round to face the target from the truck; the water starts half a second after.
Routine FireFighter::AimAtTargetAndStart(Ref<GameObject> target) {
    co_await NextFrame();
    if (target && baseTransform) {
        const glm::vec3 to = target->transform().position() - transform().position();
        // A target straight above or below has no heading: atan2(0, 0) would give 0 and swing the
        // base to world +z, so the base keeps its rotation.
        if (glm::length(glm::vec2(to.x, to.z)) > 1e-4f) {
            // Yaw counts from +z toward +x: an offset of x 5, z 5 gives 45 degrees, and x 5, z 0
            // gives 90. Height is ignored.
            const float yaw = glm::degrees(std::atan2(to.x, to.z));
            baseTransform->transform().SetRotation(Transform::Euler({0.0f, yaw, 0.0f}));
        }
    }
    co_await Seconds(0.5f);
    StartWater();
    startFighting = true;
}

void FireFighter::Describe(TypeRegistry& registry) {
    // The two overloads of StartFireFighting get different names here, so a call by name says
    // whether it passes a heading or a target.
    registry.Component<FireFighter>("FireFighter")
        .Field("startFighting", &FireFighter::startFighting)
        .Field("rotationSpeed", &FireFighter::rotationSpeed)
        .Field("xMin", &FireFighter::xMin)
        .Field("xMax", &FireFighter::xMax)
        .Field("yMin", &FireFighter::yMin)
        .Field("yMax", &FireFighter::yMax)
        .Field("waterEffect", &FireFighter::waterEffect)
        .Field("baseTransform", &FireFighter::baseTransform)
        .Field("pumpTransform", &FireFighter::pumpTransform)
        .Field("audioSource", &FireFighter::audioSource)
        .Field("onFireFightingStart", &FireFighter::onFireFightingStart)
        .Method("StartFireFighting", static_cast<void (FireFighter::*)(float)>(&FireFighter::StartFireFighting))
        .Method("StartFireFightingAt", static_cast<void (FireFighter::*)(GameObject*)>(&FireFighter::StartFireFighting))
        .Method("EndFireFighting", &FireFighter::EndFireFighting)
        .Method("IsFireFighting", &FireFighter::IsFireFighting)
        .Method("MuteAudio", &FireFighter::MuteAudio);
}

}  // namespace dd
