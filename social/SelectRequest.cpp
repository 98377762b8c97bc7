/*
 * A tap flips the row's own flag and tick, while CheckThis passes on the canvas toggle's state;
 * both end in select(), which edits a pair of lists through setRow.
 */
#include "social/SelectRequest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "social/FBMainMenu.h"
#include "social/Request.h"
#include "social/SelectionIds.h"

// If one sender has two picked rows, UserID stands twice in the life list, and letting one row go
// removes one entry.
void SelectRequest::select(const Request& row, bool selected) {
  const bool send = row.IsExistedToSent;
  // Each picked gift is worth a life, also when one friend sent two.
  selectionIds::setRow(send ? FBMainMenu::SendRequestIds : FBMainMenu::AcceptRequestIds, row.RequestID,
                       send ? FBMainMenu::SendLifeIds : FBMainMenu::AcceptLifeIds, row.UserID, selected);
}

void SelectRequest::start() {
  if (!CurrentToggle) CurrentToggle = gameObject()->getComponent<engine::Toggle>();
}

void SelectRequest::onMouseUpAsButton() {
  Request* row = ParentDetails.get();
  if (!row) return;
  row->IsSelected = !row->IsSelected;
  if (engine::GameObject* tick = Tick.get()) tick->setActive(row->IsSelected);
  select(*row, row->IsSelected);
}

void SelectRequest::CheckThis() {
  const Request* row = ParentDetails.get();
  const engine::Toggle* t = CurrentToggle.get();
  if (row && t) select(*row, t->isOn());
}
