#pragma once

namespace lastpiece {

struct GameContent;
class IntroSceneController;

// The intro of the manager screen: a piece, a random quote of the content in the selected
// language and the loading bar, on a canvas below the wipe, wired to the shared flags and
// channels.
IntroSceneController* BuildIntro(const GameContent& content);

}  // namespace lastpiece
