/*
 * Spreads the cats of a level pack over a fixed set of places, choosing each place's image by
 * whether the player owns the cat. Set hides everything first, so a return on an unknown level
 * leaves an empty row.
 */
#include "game/screens/cats/LevelCatImageList.h"

#include <stdexcept>

#include "foundation/text/CompositeFormat.h"
#include "game/screens/cats/CatImageView.h"
#include "platform/engine/Log.h"
#include "platform/widgets/UIGrid.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/storage/UserStorage.h"

void LevelCatImageList::Item::Set(int catID) {
  const bool owned = UserStorage::HasCat(catID);
  if (onImg) onImg->gameObject()->SetActive(owned);
  if (offImg) offImg->gameObject()->SetActive(!owned);
  // The cat is given to the visible image alone; the hidden one keeps what it had.
  if (CatImageView* shown = owned ? onImg.get() : offImg.get()) shown->Set(catID);
}

void LevelCatImageList::Set(int levelID) {
  HideAllItems();
  std::vector<int> cats;
  try {
    cats = TableLevelPack::instance()->GetData(levelID).GetCats();
  } catch (const std::out_of_range&) {
    engine::Log::Warning(Korvi::Format("[LevelCatImageList] Set:: no level {0}", levelID));
    return;
  }
  // Too many cats is no reason to stop: with five cats and four places the warning is logged and
  // the loop below fills the first four.
  if (cats.size() > items.size())
    engine::Log::Warning(Korvi::Format("[LevelCatImageList] Set:: level {0} has {1} cats for {2} places", levelID,
                                       static_cast<int>(cats.size()), static_cast<int>(items.size())));
  for (size_t i = 0; i < cats.size() && i < items.size(); ++i) {
    if (items[i].root) items[i].root->SetActive(true);
    items[i].Set(cats[i]);
  }
  if (auto* grid = GetComponent<engine::ui::UIGrid>()) grid->Reposition();  // the shown items close up
}

void LevelCatImageList::HideAllItems() {
  for (Item& item : items)
    if (item.root) item.root->SetActive(false);
}
