// Invitations: the host's invitation dialog as each game fills and reads it, the record that
// travels between the players' hosts, its one-line summary and the record seen from the other
// side.
#pragma once

#include "plugin/command_list.h"

#include <string>
#include <string_view>

namespace plugin {

// ---- The two dialects ----

// Both games use the same host dialog and the same record shape, but they show different
// controls and read different fields (backgammon a match length and a variant, chess two
// times and a colour), so every step below says which game it speaks for.
enum class InvitationGame { Backgammon, Chess };

// The two values a new invitation starts from, remembered from the last sent invitation the
// dialog showed: backgammon the match length and the variant value (field 4), chess the
// minutes and the seconds per move. The module keeps them where they live (settings or
// memory) and lends them to these calls.
struct InvitationDefaults {
  int& first;
  int& second;
};

// ---- Reading records and dialog values ----

// Field 1 of a record. Kinds from 100 up resume an adjourned game; the received kinds are
// those the other player sent.
bool IsResumeKind(int kind);
bool IsReceivedKind(int kind);

// The value of the first "name/value" item of the dialog's ":"-separated values whose name
// matches without regard to case: everything after its first "/", so values may hold "/".
// Empty when no item matches.
std::string GetDialogValue(std::string_view values, std::string_view name);

// ---- The exports' work ----

// The commands that prepare the dialog for a new invitation.
void AppendGetInv(InvitationGame game, CommandList& reply);

// The commands that show `record` in the dialog; a sent invitation of kind 2 first becomes
// the defaults of the next one.
void AppendSetInvData(InvitationGame game, std::string_view record, InvitationDefaults defaults,
                      CommandList& reply);

// Builds `record` from the dialog values, or completes a record that holds only a kind and a
// name from the defaults. A resume record stays as it is. Chess needs its two times as whole
// numbers: without them nothing is built, `record` stays as it came and the reply is empty.
void ReadInvitationDialog(InvitationGame game, std::string_view dialogValues, std::string& record,
                          InvitationDefaults defaults, CommandList& reply);

// The line the host lists for `record` ("From P, Nack 5 pt match unrated").
std::string InvitationSummary(InvitationGame game, std::string_view record);

// `record` with the colour choice (field 5) seen from the other player: 1 and 2 swap.
std::string InvertedInvitation(std::string_view record);

}  // namespace plugin
