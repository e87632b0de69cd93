// BodyLink: a Bullet object that uses a Rigidbody's body, such as a vehicle action or a joint.
// The Rigidbody tells its links before its body leaves the Bullet world, so nothing is left pointing
// at a freed body. Implemented by vehicle-kit components; they link and unlink themselves.
#pragma once

namespace dd {

class Rigidbody;

class BodyLink {
public:
    // The body is about to leave the world: remove and free what uses it, now. The link is already
    // dropped from the body's list.
    virtual void ReleaseBody(Rigidbody& body) = 0;

protected:
    ~BodyLink() = default;
};

}  // namespace dd
