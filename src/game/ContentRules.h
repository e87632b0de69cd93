// The game's rules over its content, checked by `dutydrive --validate-content` beside the loaders' own checks:
// levels playable in order from 0 (script, task texts, vehicle, start pose) and the garage catalogue's shape.
#pragma once

namespace dd {

class ContentValidator;

void AddGameContentRules(ContentValidator& validator);

}  // namespace dd
