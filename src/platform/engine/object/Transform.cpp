// Pose math and hierarchy moves.
#include "platform/engine/object/Transform.h"

#include <cassert>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"

namespace dd {

// Turns a chain of local poses into world poses and moves objects between parents. A setter stores
// a local value and calls Moved, which marks the subtree; the next localToWorldMatrix call runs
// MakeWorldMatrix, which first asks the parent for its matrix and so climbs as far as the marks
// reach. World setters convert into the parent's space and then use the local setters. A change of
// parent takes the owning pointer out with Detach and hands it to AddChild or to the scene's
// roots.
glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] = cos(x) sin(y), R[2][2] = cos(x) cos(y),
    // R[1][0] = cos(x) sin(z), R[1][1] = cos(x) cos(z) (row, column); glm indexes column first.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // 0.9999 is a pitch of about 89.2 degrees. Beyond it cos(x) is nearly zero, so the atan2
    // arguments below would be mostly rounding noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold the roll into the yaw
        // At the pole only one combined angle is left: Euler(90, 30, 10) reads back as (90, 20,
        // 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float degrees) {
        // fmod keeps the sign, so -30 stays -30 here and becomes 330 on the next line.
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
        return degrees < 360.0f ? degrees : 0.0f;  // a tiny negative angle rounds up to 360 when moved up
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

void Transform::MakeWorldMatrix() const {
    // One counter for all transforms, so no two matrices made share a stamp. The first is 1, which
    // leaves 0 for "not made yet".
    static uint64_t lastStamp = 0;
    // Translation * rotation * scale, written out: the rotation's columns stretched by the scale, the position
    // beside them. The same numbers as multiplying the three matrices, without two 4x4 products.
    const glm::mat3 turn = glm::mat3_cast(_localRotation);
    glm::mat4 local(1.0f);
    for (int axis = 0; axis < 3; ++axis) local[axis] = glm::vec4(turn[axis] * _localScale[axis], 0.0f);
    local[3] = glm::vec4(_localPosition, 1.0f);
    if (!_parent) {
        _world = local;
    } else {
        // The parent's matrix times the local one, leaving out the terms of the local bottom row (0, 0, 0, 1): the
        // full product adds zero for them, in the same order otherwise, so the numbers are the same.
        const glm::mat4& up = _parent->localToWorldMatrix();
        for (int c = 0; c < 3; ++c) _world[c] = up[0] * local[c][0] + up[1] * local[c][1] + up[2] * local[c][2];
        _world[3] = up[0] * local[3][0] + up[1] * local[3][1] + up[2] * local[3][2] + up[3];
    }
    _stamp = ++lastStamp;
    // The parent's matrix was made above, so an unmarked transform has only unmarked ancestors.
    // Moved relies on this when it stops at a marked one.
    _moved = false;
}

void Transform::Moved() {
    if (_moved) return;
    // Marked before the components are told, so one that asks for the matrix inside TransformMoved
    // gets the new pose.
    _moved = true;
    // The count only decides whether to loop; once anyone watches, every component of the object
    // is told.
    if (_watchers)
        for (auto& component : gameObject()._components) component->TransformMoved();
    for (auto& child : _children) child->transform().Moved();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    // Setting the same value again keeps the world matrix and tells nobody.
    if (position == _localPosition) return;
    _localPosition = position;
    Moved();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Compares the four numbers, so q and -q, though the same rotation, count as a move.
    if (rotation == _localRotation) return;
    _localRotation = rotation;
    Moved();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    if (scale == _localScale) return;
    _localScale = scale;
    Moved();
}

glm::vec3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

// Built from the quaternions up the chain rather than from the matrix, so scale does not get into
// it.
glm::quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    // From world = parent * local follows local = inverse(parent) * world. Normalizing keeps
    // rounding from building up in the stored rotation.
    SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->rotation()) * world) : world);
}

// The angles are worked out from the quaternion, so they can differ from those set: (100, 0, 0)
// reads back as about (80, 180, 180), the same rotation.
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

// Multiplies axis by axis and ignores rotation. Under a parent scaled (2, 1, 1), a child turned 90
// degrees about y still reports (2, 1, 1), although its z axis is the one stretched.
glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs an invertible matrix, so no scale here or above may be zero on an axis.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

// A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
Transform& Transform::GetChild(int index) const { return _children.at(static_cast<size_t>(index))->transform(); }

int Transform::GetSiblingIndex() const {
    // An object without a parent is looked up among its scene's roots, so it must be in a scene.
    const auto& siblings = _parent ? _parent->_children : gameObject().scene()->Roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &gameObject()) return static_cast<int>(i);
    return -1;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        // Without a slash, substr takes all that is left as the last name.
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : at->_children)
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        // The search does not go back: if two children are called A and only the second has a B,
        // "A/B" gives null.
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and counts as not found.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// An object counts as a child of itself, which lets SetParent refuse itself as parent with the
// same test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

GameObject& Transform::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    // Set before Moved, so a component told of the move reads its pose under the new parent.
    child->_transform->_parent = this;
    child->_transform->Moved();
    _children.push_back(std::move(child));
    ref.SetScene(gameObject().scene());
    ref.RefreshActivation();
    return ref;
}

// Hands ownership to the caller, who must keep the result or the object is destroyed. Null when it
// had neither parent nor scene.
std::unique_ptr<GameObject> Transform::Detach() {
    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == &gameObject()) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
        _parent = nullptr;
        Moved();
    } else if (Scene* scene = gameObject().scene()) {
        self = scene->DetachRoot(gameObject());
    }
    return self;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Such a move would close a loop in which the object owns itself.
    if (parent && parent->IsChildOf(*this)) {
        Log::Write("transform: cannot move \"" + gameObject().name + "\" under its own child");
        return;
    }
    Scene* scene = parent ? parent->gameObject().scene() : gameObject().scene();
    // Checked before Detach, so a refused move leaves the object where it was.
    if (!scene) {
        Log::Write("transform: \"" + gameObject().name + "\" is not in a scene and has no parent to move to");
        return;
    }
    // Read while the old parent is still linked; Detach clears it.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    std::unique_ptr<GameObject> self = Detach();
    if (parent) parent->AddChild(std::move(self));
    else scene->AddRoot(std::move(self));
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 is stored as 0.5.
        SetLocalScale(worldScale / parentScale);
    }
}

}  // namespace dd
