// Registration of the test types, once per test program: registered types are remembered per C++
// type, so a second registry would leave objects of the first pointing at freed type records.
#include "support/TestTypes.h"

#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/vehiclekit/VehicleKitTypes.h"

namespace dd {

// Tells a type registry under which names content reaches the fields and methods of the test
// types, and builds the one registry that holds them together with the UI, vehicle kit and render
// types. Each Describe pairs names with member pointers. TestTypes runs them on its first call,
// and later calls return the same registry.
void Reward::Describe(TypeRegistry& types) {
    types.Record<Reward>("Reward").Field("label", &Reward::label).Field("coins", &Reward::coins);
}

void PriceList::Describe(TypeRegistry& types) {
    types.Record<PriceList>("PriceList").Field("price", &PriceList::price).Field("discounts", &PriceList::discounts);
}

// A new member of Gauge stays out of content's reach until it is listed here; calls is left out on
// purpose, as tests read it directly. The methods cover a call without an argument and ones taking
// an int, a string, a bool and a float.
void Gauge::Describe(TypeRegistry& types) {
    types.Component<Gauge>("Gauge")
        .Field("count", &Gauge::count)
        .Field("label", &Gauge::label)
        .Field("marker", &Gauge::marker)
        .Field("partner", &Gauge::partner)
        .Field("onDone", &Gauge::onDone)
        .Method("Ring", &Gauge::Ring)
        .Method("SetCount", &Gauge::SetCount)
        .Method("SetLabel", &Gauge::SetLabel)
        .Method("SetLit", &Gauge::SetLit)
        .Method("SetLevel", &Gauge::SetLevel);
}

void Sampler::Describe(TypeRegistry& types) {
    types.Component<Sampler>("Sampler")
        .Field("flag", &Sampler::flag)
        .Field("count", &Sampler::count)
        .Field("speed", &Sampler::speed)
        .Field("label", &Sampler::label)
        .Field("size", &Sampler::size)
        .Field("offset", &Sampler::offset)
        .Field("box", &Sampler::box)
        .Field("tint", &Sampler::tint)
        .Field("accent", &Sampler::accent)
        .Field("mood", &Sampler::mood)
        .Field("marker", &Sampler::marker)
        .Field("gauge", &Sampler::gauge)
        .Field("prefab", &Sampler::prefab)
        .Field("prices", &Sampler::prices)
        .Field("numbers", &Sampler::numbers)
        .Field("stops", &Sampler::stops)
        .Field("rewards", &Sampler::rewards)
        .Field("bonus", &Sampler::bonus)
        .Field("onDone", &Sampler::onDone);
}

const TypeRegistry& TestTypes() {
    // A function-local static is initialised once, even if threads race to the first call, and
    // being const it takes no further types.
    static const TypeRegistry registry = [] {
        TypeRegistry types;
        // Reward, PriceList and Gauge go in ahead of Sampler, which has fields of all three.
        Reward::Describe(types);
        PriceList::Describe(types);
        Gauge::Describe(types);
        Sampler::Describe(types);
        RegisterUiTypes(types);
        RegisterVehicleKitTypes(types);
        RegisterRenderTypes(types);
        return types;
    }();
    return registry;
}

}  // namespace dd
