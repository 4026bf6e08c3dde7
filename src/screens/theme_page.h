#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

// The board-theme page's contents inside `page` (a page rectangle of the start screen): a title
// and one entry per theme showing its board with pieces and its name, the current theme marked.
// A tap on another entry makes its theme current at once and stores the choice; a reset of
// progress brings the default theme back while the page exists.
void BuildThemePage(engine::GameObject* page);

}  // namespace lastpiece
