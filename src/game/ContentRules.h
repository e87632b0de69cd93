// The game's rules over its content, checked by `dutydrive --validate-content` beside the loaders' own checks:
// every level 0-24 there and playable (script, task texts, vehicles, start pose, something that completes them, a
// marker, the place for crane and fire work), the garage catalogue's shape and the card row's rewards.
#pragma once

namespace dd {

class ContentValidator;

void AddGameContentRules(ContentValidator& validator);

}  // namespace dd
