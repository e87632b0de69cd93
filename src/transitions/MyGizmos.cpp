// The editor marker's fields for content.
#include "transitions/MyGizmos.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Ties each string name to a member, so renaming a member leaves the content name as it was unless
// its string is changed too.
void MyGizmos::Describe(TypeRegistry& registry) {
    registry.Component<MyGizmos>("MyGizmos")
        .Field("drawCube", &MyGizmos::drawCube)
        .Field("cubeSize", &MyGizmos::cubeSize)
        .Field("drawSphere", &MyGizmos::drawSphere)
        .Field("sphereRadius", &MyGizmos::sphereRadius)
        .Field("gizmosColor", &MyGizmos::gizmosColor);
}

}  // namespace dd
