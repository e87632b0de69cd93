// RegisterRenderTypes: the render components and assets that content can name (MeshRenderer,
// LineRenderer, Camera, Light, RenderSettings; Material and TexturePattern data files) and the loader of
// Texture assets. Called once by the program at start-up, before content is loaded.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace dd
