/*
 * Keeps one object of a list switched on by index, and passes play flags and frame rates on to the
 * animations of the whole list. Switching relies on activeAnimation naming the object now shown.
 * The other calls ignore that index and go through every entry.
 */
#include "core/mechanics/FlipbookStateManager.h"

#include "core/mechanics/FlipbookAnimation.h"

using namespace engine;

namespace quiver {

namespace {
// Absent objects and objects without a FlipbookAnimation are skipped, so callers need no checks of
// their own.
template <class F>
void ForEachAnimation(const std::vector<Ref<GameObject>>& objects, F f) {
  for (const Ref<GameObject>& object : objects)
    if (object)
      if (FlipbookAnimation* animation = object->GetComponent<FlipbookAnimation>()) f(*animation);
}
}  // namespace

void FlipbookStateManager::SetAnimationState(int index) {
  // activeAnimation starts at 0, so a first call with 0 returns here and leaves that object's
  // active state as it is.
  if (index < 0 || index >= static_cast<int>(flipbookAnimations.size()) || index == activeAnimation) return;
  // Both fields are public, so the old index may no longer fit: with activeAnimation 4 and a list
  // cut to 2 entries, nothing is switched off.
  if (activeAnimation >= 0 && activeAnimation < static_cast<int>(flipbookAnimations.size()))
    if (GameObject* active = flipbookAnimations[static_cast<size_t>(activeAnimation)].get()) active->SetActive(false);
  activeAnimation = index;
  if (GameObject* next = flipbookAnimations[static_cast<size_t>(index)].get()) next->SetActive(true);
}

void FlipbookStateManager::StopAnimation() {
  ForEachAnimation(flipbookAnimations, [](FlipbookAnimation& a) { a.playing = false; });
}

void FlipbookStateManager::PlayAnimation() {
  ForEachAnimation(flipbookAnimations, [](FlipbookAnimation& a) { a.playing = true; });
}

void FlipbookStateManager::SetAnimationRates(int rate) {
  ForEachAnimation(flipbookAnimations, [rate](FlipbookAnimation& a) { a.fps = static_cast<float>(rate); });
}

}  // namespace quiver
