// The running record of a match: the two-column match format (and the "X:"/"O:" lines of
// an unlimited match), its mirror file for a resumed game, and the saved files.
#pragma once

#include "backgammon/backgammon_game.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace backgammon {

// ---- Writing the transcript ----

// Unless Replaying: appends `text` to the slot's Transcript, rewrites the ".tmp" mirror in
// the game folder with the whole Transcript and refreshes the move list.
void AppendTranscript(std::int32_t slot, std::string_view text);

// One entry in its column of the current move line. `text` may hold two "|"-separated
// forms (match | unlimited); column +1 is the mover's side, -1 the other side.
void AddTranscriptMove(std::int32_t slot, std::string_view text, int column);

// The text of one turn's moves (the TurnMoves form, "6/24-5/13-") with the slot's dice.
std::string MoveText(const TGame& game, std::string_view moves);

// The header of a new match (Initgame, new game) and of the next game of a match, which
// carries the slot's GameNumber as the caller has advanced it and the scores after the last
// game. Both start the numbering of the move lines again (MoveNumber 1, LineColumn 0).
void StartTranscript(std::int32_t slot);
void StartNextGameTranscript(std::int32_t slot);

// The result line(s) of a game; points > 0 when White won. An unlimited game is then
// flushed to its ".gs" file.
void GameResultText(std::int32_t slot, int points, bool matchEnd);

// 'X', 'O' or ' ': who wrote the last move line of an unlimited transcript.
char LastMoveMarker(std::string_view text);

// ---- Files ----

// All files go to the game folder (none before the host named one), under names that
// SafeFileName has made of the players' names. A folder that cannot be written stops no
// game: the Transcript stays in memory, a file that exists keeps its content, and a save
// that failed keeps the mirror and can be made again.

// Unless Replaying: the unlimited game appended to its ".gs" file, the mirror deleted and
// the Transcript emptied.
void FlushUnlimitedGame(std::int32_t slot);
// The move list observer is told the lines of the slot's Transcript.
void RefreshMoveList(std::int32_t slot);
// After a resume: the Transcript read back from the mirror, numbering restored.
void ReloadTranscript(std::int32_t slot);
// The SaveGame export: a match to its ".mat" file, an unlimited game to its ".gs" file.
void SaveTranscript(std::int32_t slot);

}  // namespace backgammon
