#pragma once
// The templates of the cat screens, built in code:
//
//   "Items/RewardUI/<Resource>"  every item of the cat-item table that is not a
//                                cushion: its UI atlas icon (sprite <Resource>)
//                                as a widget at its own size, for reward and
//                                shop popups (CatItemImageView).
//   "UI/CatInvenRow"             a row of the cat collection: three cells of a
//                                CatProfileButton, whose open buttons sit in
//                                the appeared states only.
//   "UI/CushionRow",             the rows of the profile editor's lists: four
//   "UI/StickerRow"              cells, owned, worn and not owned, with the
//                                select, detach and buy buttons.
//   "Items/StickerBorder"        the selection frame of the profile editor
//                                (ProfileStickerBorder): a sliced frame and a
//                                delete corner with its icon and box collider.

class CatScreenTemplates {
 public:
  /// Registers them for the rows of "Table/CatItemTable"; calling it again re-registers.
  static void Register();
};
