/*
 * Shows a message by copying a template block under this canvas, filling in its label and running
 * two scale tweens, one to grow and one to shrink. Both CreateText overloads only work out when
 * the shrink starts and leave the rest to Show. The last tween destroys the copy, so each call
 * cleans up after itself.
 */
#include "core/ui/CanvasMessageText.h"

#include "engine/input/DeveloperKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace quiver {

void CanvasMessageText::Awake() { instance = Ref<CanvasMessageText>(this); }

void CanvasMessageText::Update() {
#if QUIVER_DEVELOPER
  if (DeveloperKeys::GetKeyDown(KeyCode::M)) CreateText("You Are Amazing!");
#endif
}

// A period of 2 starts the shrink 1.7 s after the call; at 0.3 or less it has no delay.
void CanvasMessageText::CreateText(const std::string& text, float period) { Show(text, period - kGrowDuration); }

void CanvasMessageText::CreateText(const std::string& text) { Show(text, 0.5f); }

void CanvasMessageText::Show(const std::string& text, float shrinkDelay) {
  if (!messageText) {
    Log::Warning("CanvasMessageText: no message label set; \"" + text + "\" is not shown");
    return;
  }
  GameObject* block = Templates::Instantiate(messageTemplate, messageText->transform()->position(),
                                             Quaternion::identity(), transform());
  if (!block) return;  // unknown template: logged by the engine
  block->SetActive(true);
  Transform* blockTransform = block->transform();
  Text* label = blockTransform->childCount() > 0 ? blockTransform->GetChild(0)->GetComponent<Text>() : nullptr;
  if (!label) {
    Log::Warning("CanvasMessageText: the message block '" + messageTemplate + "' has no label on its first child");
    Object::Destroy(block);
    return;
  }
  label->gameObject()->SetActive(true);
  label->SetText(text);
  // The growth ends at the label's local scale, read before the block is reduced to a tenth of its
  // own.
  const Vector3 fullSize = label->transform()->localScale();
  blockTransform->SetLocalScale(blockTransform->localScale() * 0.1f);
  Tweens::Scale(blockTransform, fullSize, kGrowDuration);
  // The callback keeps a Ref because the block may be destroyed before the shrink ends; it then
  // does nothing.
  Ref<GameObject> copy(block);
  Tweens::Scale(blockTransform, 0.1f, kShrinkDuration)
      .SetEase(Ease::InQuad)
      .SetDelay(shrinkDelay > 0.f ? shrinkDelay : 0.f)
      .OnComplete([copy] {
        if (copy) Object::Destroy(copy.get());
      });
}

}  // namespace quiver
