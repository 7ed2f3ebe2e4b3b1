#pragma once
// The scene types by name only, for headers that hold pointers, references or handles to them and
// leave the definitions (and their includes) to the files that use them.
namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;
class Scene;
class World;
class Templates;
class AsyncOperation;

template <class T>
class Ref;
template <class... Args>
class Event;

}  // namespace engine
