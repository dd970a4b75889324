#pragma once
// The renderer components' names for headers that only hold handles to them;
// RenderComponents.h holds the components.
namespace engine {
class MeshRenderer;
class SpriteRenderer;
class LineRenderer;
template <class R>
class RendererComponent;
using MeshRendererComponent = RendererComponent<MeshRenderer>;
using SpriteRendererComponent = RendererComponent<SpriteRenderer>;
using LineRendererComponent = RendererComponent<LineRenderer>;
class MeshFilter;
class CameraComponent;
}  // namespace engine
