#include "backgammon/transcript.h"

// The interface the flow writes through; the bodies are being written beside the flow.

namespace backgammon {

void AppendTranscript(std::int32_t, std::string_view) {}
void AddTranscriptMove(std::int32_t, std::string_view, int) {}
std::string MoveText(const TGame&, std::string_view) { return {}; }
void StartTranscript(std::int32_t) {}
void StartNextGameTranscript(std::int32_t) {}
void GameResultText(std::int32_t, int, bool) {}
char LastMoveMarker(std::string_view) { return ' '; }
void FlushUnlimitedGame(std::int32_t) {}
void RefreshMoveList(std::int32_t) {}
void ReloadTranscript(std::int32_t) {}
void SaveTranscript(std::int32_t) {}

}  // namespace backgammon
