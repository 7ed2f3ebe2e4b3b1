#pragma once
// Gives every object a player sees a shape: a MeshFilter with a named mesh from render/meshes and a
// MeshRenderer with a material of the object's colour. From render/visuals:
//   "templates": { "<template>": <visual> or [<visual>, ...] }  decorates the template: whatever
//                recipe builds the object, the visuals are added to it as it is built;
//   "objects":   { "<object name>": ... }                      decorates scene-wide objects placed
//                by the other recipes;
//   "ground": <visual>                                          a ground slab of its own;
//   "road": { "template": "Level", "width": 6, "color": [...] } a strip along the level's spline;
//   "limbColor": [r, g, b]                                      puppet limbs' colour.
// A <visual> is { "mesh": name, "color": [r, g, b], "child": "Board/Column*/Cell*", "scale": [x, y, z]
// or a number, "offset": [x, y, z], "rotation": [x, y, z], "limbs": true }. "child" is a path below
// the object whose segments may end in '*' (matching by prefix). On an object that already has a
// MeshRenderer (its colour set by the game), only the mesh is added; elsewhere a child "~Visual"
// carries the shape, so no lookup by name meets it. "limbs" puts a limb shaped as its collider
// under every puppet muscle below, which then follows its bone with no work per frame; the
// enemy's colour reaches the limbs through the enemy's renderers. Visuals have no colliders.
#include <string>
#include <vector>

namespace quiver {

// Call first in the game scene's build: at an engine's first build the meshes are parsed and every
// template named in content gets its decorator, kept by the engine for every later build.
void PrepareVisuals();

// Call after every feature has placed its objects: the scene-wide objects and the ground.
void PlaceVisuals();

// The template names the visuals content gives a shape (those registered now).
std::vector<std::string> TemplatesWithVisuals();

}  // namespace quiver
