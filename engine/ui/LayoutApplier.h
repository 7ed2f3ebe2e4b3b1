#pragma once
// Lays UI objects out from content. Each screen has one file, content/ui/<screen>.json:
//
//   { "elements": {
//       "<path>": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                   "size": [w, h], "position": [x, y], "fontSize": n, "bestFit": [min, max],
//                   "alignment": "UpperLeft|UpperCenter|UpperRight|MiddleLeft|MiddleCenter|
//                                 MiddleRight|LowerLeft|LowerCenter|LowerRight",
//                   "color": [r, g, b, a], "sprite": "name",
//                   "safeArea": true, "outline": [r, g, b, a], "bold": true } } }
//
// <path>: the object names from the root object down, joined by "/": the canvas's root object as
// the scene's recipe built it ("HUD/WinUI/WinContinueButton"), or for a template instance the
// template's root object ("MergePhase/MergeHud/PlayButton"). Every file's elements are read
// together, so one canvas may be laid out by several files (a path belongs in one file only).
//
// Every field is optional; a field left out keeps what the code built. Units are the canvas's:
// reference pixels on the game's canvases, which scale with the screen from 1080 x 1920
// (Canvas::SetReferenceResolution, CanvasScaler).
//   anchorMin, anchorMax, pivot  normalised points of the parent's rectangle / of this one
//   size                         the rectangle's size; with anchors apart, what is added to the
//                                anchored span on that axis (0 fills it)
//   position                     the pivot's offset from its anchor point
//   fontSize                     the Text's size on that object
//   bestFit                      the Text takes the largest whole size in [min, max] that fits
//   alignment                    the Text's alignment in its rectangle
//   color                        0 to 1, alpha 1 when left out: the Text's colour when the object
//                                has a Text, else its Image's (an Image is added when it has none)
//   sprite                       the Image's sprite (an Image is added when it has none)
//   safeArea                     right under a screen-space root canvas: laid out in the screen's
//                                safe area (top and bottom bars clear the notch and home indicator)
//   outline                      a dark outline around the Text, for text over the 3D scene
//   bold                         the Text's bold face
//
// Apply lays out `root` and every object under it (inactive ones too): each object whose path has
// an entry gets it (a RectTransform is added when it has none). A malformed entry or field is one
// warning naming the element, and that field keeps what was built; an object with a RectTransform
// and no entry is one warning too. Labels and the icons inside a control take no taps (a tap on a
// button's label is a tap on the button): a Text, or a graphic under a Button or Toggle, that is
// not itself on a control has raycastTarget turned off.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

class GameObject;

class LayoutApplier {
 public:
  // From every file under content/ui/. Returns how many objects an entry laid out.
  static int Apply(GameObject& root);
  // From one file's parsed content (`source` names it in the warnings).
  static int Apply(GameObject& root, const nlohmann::json& layout, std::string_view source);

  // The path Apply looks up for `object` under `root` (root's name first).
  static std::string PathOf(const GameObject& object, const GameObject& root);
};

}  // namespace engine
