/*
 * Holds the wired board view in a function-local pointer. View() falls back to a default object
 * whose methods do nothing except play sounds.
 */
#include "chess/chess_view.h"

#include "plugin/sound_list.h"

namespace chess {
namespace {

BoardView*& Wired() {
  static BoardView* view = nullptr;
  return view;
}

}  // namespace

void BoardView::PlaySound(ChessSound sound) { plugin::PlaySoundIndex(sound, false); }

BoardView& View() {
  static BoardView fallback;
  BoardView* wired = Wired();
  return wired ? *wired : fallback;
}

void SetView(BoardView* view) { Wired() = view; }

}  // namespace chess
