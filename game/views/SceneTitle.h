#pragma once
// The title view. Its sign-in and lobby-entry flow come with the title work;
// until then it is shown and entered like any view and announces nothing, so
// the back key only closes a closable popup over it.

#include "game/views/SceneBase.h"

class SceneTitle : public SceneBase {
 public:
  Korvi::SceneType GetSceneType() override { return Korvi::SceneType::title; }
};
