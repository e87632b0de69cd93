// Every component and record type content can name: the engine's, the vehicle kit's and the nine game folders',
// in dependency order. The program, the game's tests and the benchmarks register them through this one list.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& registry);

}  // namespace dd
