// TaxiControls: marks where passengers get into a taxi — its direct child "PassengerEntryPoint".
// Uses Start (finds the child). Owned by the taxi's root object.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Transform;
class TypeRegistry;

class TaxiControls : public Behaviour {
public:
    void Start() override;
    Transform* GetPassengerEntryPoint() { return _passengerEntryPoint.Get(); }

    static void Describe(TypeRegistry& registry);

private:
    Ref<Transform> _passengerEntryPoint;  // empty when the taxi has no such child
};

}  // namespace dd
