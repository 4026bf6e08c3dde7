#include "shell/tex_cam_hack.h"

#include "engine/render2d/camera.h"

namespace lastpiece {

void TexCamHack::LateUpdate() {
  // The frame's draw follows its late updates.
  const engine::Camera* own = GetComponent<engine::Camera>();
  engine::Camera* texture = textureCamera.get();
  if (own && own->isActiveAndEnabled() && !own->renderOnDemand && texture) texture->Render();
}

}  // namespace lastpiece
