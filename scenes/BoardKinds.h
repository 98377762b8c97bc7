#pragma once
// The piece and panel kinds of a board as scene data: the kind components in the order of the kinds table
// (kinds/KindsTable.h), with their field values and skins.
namespace engine {
class GameObject;
}

namespace scenes {
void addPieceKinds(engine::GameObject* pieceManager);
void addPanelKinds(engine::GameObject* panelManager);
}  // namespace scenes
