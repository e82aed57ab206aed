// Requests between the players (resignation and draw offers, their answers and refusals),
// the result notice from the server, and the host's buttons and menu items.
#pragma once

#include "plugin/command_list.h"

#include <cstdint>
#include <string_view>

namespace chess {

// ---- Requests and answers ----

// The opponent's "Resign", "ResignNo", "Draw" or "DrawNo". A resignation is asked about at
// once; a draw offer becomes a question the host asks (number 2). Both give the local side
// a few seconds more to answer. Other words do nothing.
void ReceiveRequest(std::int32_t slot, std::string_view word, plugin::CommandList& reply);
// The answer to a question the host asked: number 1 the resignation, number 2 the draw
// offer; answer 1 accepts (the win or the draw is sent and the game stops here), anything
// else refuses.
void AnswerQuestion(std::int32_t slot, std::int32_t number, std::int32_t answer,
                    plugin::CommandList& reply);

// ---- The result ----

// The server's final score for the game: the PGN result follows it.
void ReceiveResult(std::int32_t slot, std::string_view score);

// ---- Buttons and menu ----

// A host button or menu item: the code's magnitude names it, its sign the new state of a
// switch. 1 move help, 2 the options dialog, 3 offer a draw, 4 sound, 5 confirmation,
// 6 resign, 100 the last-move mark; anything else does nothing.
void Action(std::int32_t slot, std::int32_t code, plugin::CommandList& reply);

}  // namespace chess
