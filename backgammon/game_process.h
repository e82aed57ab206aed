// The flow's side of the host's per-game calls: a game started or resumed, a message from
// the opponent, the server or the host, and the clock tick.
#pragma once

#include "plugin/command_list.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace backgammon {

// ---- Starting a game ----

// Initgame: the slot set up from the start text, then a new match's opening roll, or the
// resumed position's state re-entered while Replaying; the host's controls follow.
void StartGame(std::int32_t slot, std::string_view startText, std::string_view resumeText,
               plugin::CommandList& reply);

// ---- Messages ----

// GameProcess: "Play" (the opponent's payload, queued and applied), "PlayG" (the server's
// and the opponent's verbs: dice handshake, resignations, abandon, draw), "PlayW" (what an
// observer hears), "ActionDelay" (a move sent after the delay) and "Question" (the host's
// answers). Other kinds answer nothing.
void GameProcess(std::int32_t slot, std::string_view message, plugin::CommandList& reply);

// Called when the host says it speaks the new match-log format ("NewFormat").
void SetNewFormatHandler(std::function<void()> handler);

// ---- The clock ----

// Backgammon keeps no clocks: nothing to answer.
void CheckTimer(std::int32_t slot, plugin::CommandList& reply);

}  // namespace backgammon
