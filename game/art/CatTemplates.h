#pragma once
// The templates of the cats and of what they wear, built in code:
//
//   "Cat/Cat_{0:D3}"  every cat of the cat table. The root stands at the
//                     top-left corner of the cat's two board cells (where the
//                     board puts a block) with a box collider over both cells,
//                     a BlockMovement and the cat clips. Its direct children
//                     are the body `_`, `Head` and `Tail`, which the clips
//                     animate (`Head` rests at y = 0), and the anchors the
//                     cat-item table names: Pivot_Body and Pivot_Sticker on
//                     the root, Pivot_Face and Pivot_Glass under `Head`, so
//                     that worn items follow the head.
//   "Box/<Resource>"   every cushion (Type "Box"), tagged "Box"; placed at the
//                     cat's root, its picture fills the bottom of both cells.
//   "Items/<Resource>" every other item: a picture centred on its root with a
//                     box collider, and a ProfileSticker (stickers) or a
//                     ProfileItemSticker (worn items).
//
// Each cat, cushion and item draws with its own sprites of "Atlas/Game": the
// parts "Cat_<id:03>_Body", "_Head" and "_Tail", and the item's Resource
// name. One whose art is missing falls back to the neutral parts
// ("CatPlain_*", "Cushion_Plain", "Item_<Type>") under a
// tint of its own, so that a new table row shows before its art exists.

class CatTemplates {
 public:
  /// Registers the templates for the rows of "Table/CatTable" and
  /// "Table/CatItemTable" (read here, without the table objects); a table
  /// that cannot be read is logged and registers nothing. Calling it again
  /// re-registers.
  static void Register();
};
