// Ending a game other than at the board: a resignation with a level, the simple
// resignation (abandon), a draw by agreement, and the answers to each.
#pragma once

#include "backgammon/backgammon_game.h"

#include "plugin/command_list.h"

#include <cstdint>
#include <string_view>

namespace backgammon {

// ---- Resignation with a level ----

// The local player resigns (host action 11): while its turn may be played, the level is
// chosen and offered to the opponent, and the player waits for the answer.
void OfferResignation(std::int32_t slot, plugin::CommandList& reply);
// The opponent offers to resign at `level`: the local user accepts (and wins) or declines.
void ReceiveResignation(std::int32_t slot, int level, plugin::CommandList& reply);
// The answer to the local player's own offer: 0 declined, else the opponent wins. Heard
// only while the offer waits.
void ReceiveResignationAnswer(std::int32_t slot, int level, plugin::CommandList& reply);
// An observer learns that `resigner` resigned and the other player accepted at `level`;
// heard only for the game watched.
void ObserveResignation(std::int32_t slot, std::int32_t gameId, std::string_view resigner,
                        int level, plugin::CommandList& reply);

// ---- Abandon ----

// Host action 6: the local user is asked and the opponent offered the game.
void OfferAbandon(std::int32_t slot, plugin::CommandList& reply);
// The opponent abandons: the local user is asked whether to accept.
void ReceiveAbandon(std::int32_t slot, plugin::CommandList& reply);
// The local user's answer to the opponent's abandon (also the host's question 1).
void AnswerAbandon(std::int32_t slot, bool accepted, plugin::CommandList& reply);
// The opponent declined the local user's abandon.
void AbandonDeclined(plugin::CommandList& reply);

// ---- Draw ----

// Host action 3: the local user is asked and the opponent offered a draw.
void OfferDraw(std::int32_t slot, plugin::CommandList& reply);
// The opponent offers a draw: the host asks its user (question 2).
void ReceiveDraw(std::int32_t slot, plugin::CommandList& reply);
// The local user's answer to the draw offer, from the host's question 2.
void AnswerDraw(std::int32_t slot, bool accepted, plugin::CommandList& reply);
// The opponent declined the local user's draw offer.
void DrawDeclined(plugin::CommandList& reply);

}  // namespace backgammon
