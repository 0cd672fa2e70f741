/*
 * Wraps a solution in a shared object that fits an event value, and finds it again by checking the
 * object's type.
 */
#include "game/play/BoxedBoardSolution.h"

#include <memory>
#include <utility>

Korvi::Value BoxedBoardSolution::Box(BoardSolution solution) {
  return Korvi::Value(Korvi::Value::Object(std::make_shared<BoxedBoardSolution>(std::move(solution))));
}

const BoardSolution* BoxedBoardSolution::From(const Korvi::Value& value) {
  const Korvi::Value::Object* object = value.TryGet<Korvi::Value::Object>();
  const auto* boxed = object ? dynamic_cast<const BoxedBoardSolution*>(object->get()) : nullptr;
  // The pointer leads into the box, so it is valid only while something still holds that box.
  return boxed ? &boxed->solution : nullptr;
}
