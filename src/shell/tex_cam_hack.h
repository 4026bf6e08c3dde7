#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}  // namespace engine

namespace lastpiece {

// Has the texture camera render once in every frame in which the camera on its own object draws,
// just before it.
class TexCamHack : public engine::Behaviour {
 public:
  engine::Handle<engine::Camera> textureCamera;

 protected:
  void LateUpdate() override;
};

}  // namespace lastpiece
