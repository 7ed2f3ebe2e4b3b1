#include "engine/scene/Object.h"

namespace engine {
namespace {
int64_t nextInstanceId = 1;
}

Object::Object() : cell_(std::make_shared<ObjectCell>()), instanceId_(nextInstanceId++) { cell_->object = this; }

Object::~Object() { cell_->object = nullptr; }

}  // namespace engine
