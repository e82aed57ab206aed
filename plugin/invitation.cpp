/*
 * Fills and reads the host's invitation dialog for both games as Rtti commands, and turns
 * invitation records into a summary line or the other player's view. A new-invitation record is
 * ':'-separated: field 1 the kind, 2 the player, 3 and 4 either the match length and the
 * variant-and-rules value or the minutes and seconds, 5 the colour choice, 6 the tournament number
 * times ten plus an unrated flag, 7 the comment. AppendSetInvData shows a record either as a
 * resume or as a new invitation. ReadInvitationDialog rebuilds the record from the dialog's
 * "name/value" items through GetDialogValue. The defaults are references, so values written
 * through them reach the module's own storage and fill the next record that arrives with only a
 * kind and a name.
 */
#include "plugin/invitation.h"

#include "channel/parse.h"

#include <charconv>
#include <optional>

namespace plugin {
namespace {

using channel::GetField;
using channel::GetFieldInt;

constexpr std::string_view kForm = "InvDLg";
constexpr std::string_view kCrLf = "\r\n";
// A match length of "99999" stands for an unlimited backgammon match. It is written by
// ReadInvitationDialog and recognised when a record is shown or summarised.
constexpr std::string_view kUnlimitedMatch = "99999";

// Chess reads its times strictly: blanks and a sign may stand before the digits, nothing else
// may stand anywhere, so "5 min" or "" is no time at all.
std::optional<int> WholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  // from_chars also takes a leading '-', so "-3" reads as -3. The end check rejects anything after
  // the digits, so "5 min" stops at the blank and gives no value.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A switch is on only when its value is exactly "1"; a missing item gives "" and counts as off.
bool DialogSwitch(std::string_view values, std::string_view name) {
  return GetDialogValue(values, name) == "1";
}

// Shows a record that is not a resume: it hides the resume label, shows the controls of the game,
// and copies the record's fields into them.
void AppendNewInvitation(InvitationGame game, std::string_view record, CommandList& reply) {
  const bool chess = game == InvitationGame::Chess;
  const int kind = GetFieldInt(record, 1);

  reply.Rtti(kForm, "LabelResume", "visible", "0");
  if (chess)
    for (const char* choice : {"invR1", "invR2", "invR3"})
      reply.Rtti(kForm, choice, "visible", "1");

  reply.Rtti(kForm, "invunrated", "visible", "1");
  reply.Rtti(kForm, "invTimeST1", "visible", "1");
  if (chess) reply.Rtti(kForm, "invTimeST2", "visible", "1");
  reply.Rtti(kForm, "invTimeLT1", "visible", "1");
  reply.Rtti(kForm, "invTimeLT2", "visible", "1");

  if (chess) {
    reply.Rtti("InvDlg", "Label1", "visible", "1");
    reply.Rtti("InvDlg", "Label2", "visible", "1");
    reply.Rtti(kForm, "FrameInv1", "visible", "1");
    reply.Rtti(kForm, "FrameInv2", "visible", "1");
  } else {
    reply.Rtti(kForm, "Unlim", "visible", "1");
    reply.Rtti("InvDlg", "Label1", "visible", "0");
    reply.Rtti("InvDlg", "Label2", "visible", "0");
    reply.Rtti(kForm, "invComb", "visible", "1");
    reply.Rtti(kForm, "invCombF", "visible", "1");
    reply.Rtti(kForm, "invCombB", "visible", "1");
  }

  const int tournamentField = GetFieldInt(record, 6);
  reply.Rtti(kForm, "SpinTourn", "visible", "0");
  // Field 6 packs the tournament number and the unrated flag; for example, 31 shows the tournament
  // label, puts 3 into the spin and ticks unrated with 1.
  reply.Rtti(kForm, "LabelTourn", "visible", tournamentField / 10 != 0);

  if (IsReceivedKind(kind)) {
    reply.Rtti(kForm, "LabelWhat", "caption", "You receive an invitation from :");
    if (chess) {
      reply.Rtti(kForm, "InvR1", "caption", "who wants to play White");
      reply.Rtti(kForm, "InvR2", "caption", "who wants to play Black");
    }
  } else {
    reply.Rtti(kForm, "LabelWhat", "caption", "You invite :");
    if (chess) {
      reply.Rtti(kForm, "InvR1", "caption", "You want to play White");
      reply.Rtti(kForm, "InvR2", "caption", "You want to play Black");
    }
  }

  reply.Rtti(kForm, "PlayerName", "caption", GetField(record, 2));
  reply.Rtti(kForm, "InvTimeST2", "Value", GetField(record, 4));
  // Field 5 picks the colour choice to select; for example, "2" selects "InvR2".
  reply.Rtti(kForm, "InvR" + GetField(record, 5), "Selected", "1");
  reply.Rtti(kForm, "Comment", "text", GetField(record, 7));
  reply.Rtti(kForm, "SpinTourn", "Value", tournamentField / 10);

  if (chess) {
    // The longest game is twice the minutes plus the seconds; for example, 5 and 10 give "20
    // min.".
    const int maximumLength = 2 * GetFieldInt(record, 3) + GetFieldInt(record, 4);
    reply.Rtti(kForm, "Label2", "Caption", std::to_string(maximumLength) + " min.");
    reply.Rtti(kForm, "Label2", "Visible", "1");
    reply.Rtti(kForm, "InvUnrated", "Selected", tournamentField % 10);
    reply.Rtti(kForm, "Label2", "Visible", "1");
    reply.Rtti(kForm, "InvTimeST1", "Value", GetField(record, 3));
    reply.Rtti(kForm, "InvComb", "itemIndex", "0");
    return;
  }

  // Field 4 is the variant times 1000 plus the rules; for example, 1003 gives variant 1, Jacoby 1
  // (3 % 2) and beaver 1 (3 / 2).
  const int options = GetFieldInt(record, 4);
  const int variant = options / 1000;
  const int rules = options % 1000;
  reply.Rtti(kForm, "InvComb", "itemIndex", variant);
  reply.Rtti(kForm, "InvJacoby", "Selected", rules % 2);
  reply.Rtti(kForm, "InvBeaver", "Selected", rules / 2);
  const std::string matchLength = GetField(record, 3);
  // A limited match shows its length and hides the beaver choice, and keeps Jacoby only for
  // variant 2. An unlimited match instead forces unrated and shows both rule choices.
  if (matchLength != kUnlimitedMatch) {
    reply.Rtti(kForm, "InvUnrated", "Selected", tournamentField % 10);
    if (variant == 2) {
      reply.Rtti(kForm, "InvJacoby", "Visible", "1");
    } else {
      reply.Rtti(kForm, "InvJacoby", "Visible", "0");
      reply.Rtti(kForm, "InvJacoby", "Selected", "0");
    }
    reply.Rtti(kForm, "InvBeaver", "Visible", "0");
    reply.Rtti(kForm, "InvBeaver", "Selected", "0");
    reply.Rtti(kForm, "FrameInv1", "Visible", "1");
    reply.Rtti(kForm, "Label2", "Visible", "0");
    reply.Rtti(kForm, "InvTimeST1", "Value", matchLength);
  } else {
    reply.Rtti(kForm, "FrameInv1", "Visible", "0");
    reply.Rtti("InvDlg", "Label2", "Caption", "Unlimited");
    reply.Rtti(kForm, "Label2", "Visible", "1");
    reply.Rtti(kForm, "InvUnrated", "Selected", "1");
    reply.Rtti(kForm, "Unlim", "Selected", "1");
    reply.Rtti(kForm, "InvJacoby", "Visible", "1");
    reply.Rtti(kForm, "InvBeaver", "Visible", "1");
  }
}

// A resume record keeps its details elsewhere: field 9 holds the backgammon variant, field 10 the
// score or the time settings, and field 6 the chess colour. They go into one multi-line label, and
// every control of a new invitation is hidden.
void AppendResume(InvitationGame game, std::string_view record, CommandList& reply) {
  const int kind = GetFieldInt(record, 1);
  reply.Rtti(kForm, "LabelWhat", "caption",
             IsReceivedKind(kind) ? "You receive an invitation from :" : "You invite :");

  std::string resume = "Resume a game";
  resume += kCrLf;
  if (game == InvitationGame::Backgammon) {
    const std::string variant = channel::GetFieldUpper(record, 9);
    if (variant == "NACK") (resume += "NackGammon ") += kCrLf;
    if (variant == "HYPER") (resume += "HyperGammon ") += kCrLf;
    resume += "Current score : " + GetField(record, 10);
  } else {
    const bool white = channel::GetFieldUpper(record, 6).find('W') != std::string::npos;
    resume += "You play : ";
    resume += white ? "White" : "Black";
    resume += kCrLf;
    resume += "Time settings : " + GetField(record, 10);
    resume += kCrLf;
  }

  reply.Rtti(kForm, "PlayerName", "caption", GetField(record, 2));
  reply.Rtti(kForm, "LabelResume", "caption", resume);
  reply.Rtti(kForm, "LabelResume", "visible", "1");

  for (const char* control :
       {"invR1", "invR2", "invR3", "invunrated", "invComb", "invCombF", "invCombB", "invunlim",
        "invTimeST1", "invTimeST2", "invTimeLT1", "invTimeLT2"})
    reply.Rtti(kForm, control, "visible", "0");
  reply.Rtti("InvDlg", "Label1", "visible", "0");
  reply.Rtti("InvDlg", "Label2", "visible", "0");
  reply.Rtti(kForm, "Comment", "text", "");
  for (const char* control :
       {"FrameInv1", "FrameInv2", "LabelTourn", "SpinTourn", "Unlim", "InvJacoby", "InvBeaver"})
    reply.Rtti(kForm, control, "visible", "0");
}

}  // namespace

// Resume kinds are the new kinds plus 100, so the received kinds come in pairs such as 3 and 103.
bool IsResumeKind(int kind) { return kind >= 100; }

bool IsReceivedKind(int kind) {
  switch (kind) {
    case 0:
    case 3:
    case 5:
    case 100:
    case 103:
    case 105: return true;
    default: return false;
  }
}

// Walks the ':'-separated items one at a time. For example, values "a/1:B/x/y" with name "b" give
// "x/y", because only the first '/' of an item splits it.
std::string GetDialogValue(std::string_view values, std::string_view name) {
  const std::string wanted = channel::UpperAscii(name);
  while (true) {
    const std::size_t end = values.find(':');
    const std::string_view item = values.substr(0, end);
    const std::size_t slash = item.find('/');
    if (slash != std::string_view::npos && channel::UpperAscii(item.substr(0, slash)) == wanted)
      return std::string(item.substr(slash + 1));
    // The last item was checked without a match, so the result is empty.
    if (end == std::string_view::npos) return {};
    values.remove_prefix(end + 1);
  }
}

// A new chess invitation starts at 5 minutes and 10 seconds with the first colour choice selected.
// A new backgammon one starts as a 3-point match with the variant list filled in.
void AppendGetInv(InvitationGame game, CommandList& reply) {
  if (game == InvitationGame::Chess) {
    for (const char* choice : {"InvR1", "InvR2", "InvR3"})
      reply.Rtti(kForm, choice, "Visible", "1");
    for (const char* choice : {"InvR1", "InvR2", "InvR3"}) reply.Rtti(kForm, choice, "Group", "1");
    for (const char* control :
         {"InvUnrated", "InvTimeLT1", "InvTimeLT2", "InvTimeST1", "InvTimeST2"})
      reply.Rtti(kForm, control, "Visible", "1");
    reply.Rtti(kForm, "Label1", "Caption", "Maximum game length :");
    reply.Rtti(kForm, "InvTimeST1", "Value", "5");
    reply.Rtti(kForm, "InvTimeST2", "Value", "10");
    reply.Rtti(kForm, "InvR1", "Selected", "1");
    return;
  }
  for (const char* choice : {"InvR1", "InvR2", "InvR3"}) reply.Rtti(kForm, choice, "Visible", "0");
  reply.Rtti(kForm, "InvUnrated", "Visible", "1");
  reply.Rtti(kForm, "invunlim", "visible", "1");
  reply.Rtti(kForm, "FrameInv1", "Visible", "1");
  reply.Rtti(kForm, "InvTimeLT1", "Visible", "1");
  reply.Rtti(kForm, "InvTimeLT1", "Caption", "Match length:");
  reply.Rtti(kForm, "InvTimeST1", "Visible", "1");
  reply.Rtti(kForm, "unlim", "Visible", "1");
  reply.Rtti(kForm, "InvTimeLT2", "Visible", "1");
  reply.Rtti(kForm, "InvTimeLT2", "Caption", "Variation:");
  reply.Rtti(kForm, "InvTimeST1", "Value", "3");
  reply.Rtti(kForm, "invComb", "visible", "1");
  reply.Rtti(kForm, "invCombF", "visible", "1");
  reply.Rtti(kForm, "invCombB", "visible", "1");
  // The items are joined by CR LF in the order of the variant numbers 0 to 4. That is the order
  // field 4 stores divided by 1000, and the order InvitationSummary names them in.
  std::string variants = "Backgammon";
  for (const char* name : {"NackGammon", "HyperGammon", "LongGammon", "Tapa"})
    (variants += kCrLf) += name;
  reply.Rtti(kForm, "invComb", "items", variants);
}

void AppendSetInvData(InvitationGame game, std::string_view record, InvitationDefaults defaults,
                      CommandList& reply) {
  const int kind = GetFieldInt(record, 1);
  // Writes through the references before the record is shown, so the next empty record picks up
  // this invitation's field 3 and field 4.
  if (kind == 2) {
    defaults.first = GetFieldInt(record, 3);
    defaults.second = GetFieldInt(record, 4);
  }
  if (IsResumeKind(kind)) AppendResume(game, record, reply);
  else AppendNewInvitation(game, record, reply);
}

void ReadInvitationDialog(InvitationGame game, std::string_view dialogValues, std::string& record,
                          InvitationDefaults defaults, CommandList& reply) {
  // A resume record is never rebuilt from the dialog.
  if (IsResumeKind(GetFieldInt(record, 1))) return;
  // A record with no field 3 holds only a kind and a name, so the defaults complete it. For
  // example, "1:P" with defaults 5 and 10 becomes "1:P:5:10:1:0: ".
  if (GetField(record, 3).empty()) {
    record +=
        ":" + std::to_string(defaults.first) + ":" + std::to_string(defaults.second) + ":1:0: ";
    return;
  }

  // The kind text is kept as it came unless the old kind is 1, 11, 6 or 12; for chess those become
  // a blitz or a normal kind.
  std::string kind = GetField(record, 1);
  const int oldKind = GetFieldInt(record, 1);
  std::string built;
  if (game == InvitationGame::Chess) {
    const std::string minutesText = GetDialogValue(dialogValues, "InvTimeST1");
    const std::string secondsText = GetDialogValue(dialogValues, "InvTimeST2");
    const std::optional<int> minutes = WholeNumber(minutesText);
    const std::optional<int> seconds = WholeNumber(secondsText);
    if (!minutes || !seconds) return;  // no time, no invitation: the record stays as it came
    // The sum is taken in long long so that large minute values cannot overflow an int.
    const long long maximumLength = 2LL * *minutes + *seconds;
    const bool blitz = maximumLength < 4;
    // For example, 1 minute and 1 second give 3, which is under 4, so kind 1 becomes "11".
    if (oldKind == 1 || oldKind == 11) kind = blitz ? "11" : "1";
    if (oldKind == 6 || oldKind == 12) kind = blitz ? "12" : "6";
    // The first selected of InvR1 and InvR2 gives the colour; when neither is selected the colour
    // is "3".
    const char* colour = DialogSwitch(dialogValues, "InvR1")   ? "1"
                         : DialogSwitch(dialogValues, "InvR2") ? "2"
                                                               : "3";
    built = kind + ":" + GetDialogValue(dialogValues, "PlayerName") + ":" + minutesText + ":" +
            secondsText + ":" + colour;
    reply.Rtti(kForm, "Label2", "Caption", std::to_string(maximumLength) + " min.");
    reply.Rtti(kForm, "Label2", "Visible", "1");
  } else {
    if (oldKind == 1 || oldKind == 11) kind = "1";
    if (oldKind == 6 || oldKind == 12) kind = "6";
    auto number = [&](std::string_view name) {
      return channel::TextToInt(GetDialogValue(dialogValues, name), 0);
    };
    // Text that TextToInt cannot read counts as 0, so an unreadable length gives "0" unless Unlim
    // is on.
    const std::string length = DialogSwitch(dialogValues, "Unlim")
                                   ? std::string(kUnlimitedMatch)
                                   : std::to_string(number("InvTimeST1"));
    // For example, variant 1 with Jacoby and beaver ticked gives 1000 + 1 + 2 = 1003, which
    // AppendNewInvitation splits back the same way.
    const int options = number("InvComb") * 1000 + number("InvJacoby") + 2 * number("InvBeaver");
    built = kind + ":" + GetDialogValue(dialogValues, "PlayerName") + ":" + length + ":" +
            std::to_string(options) + ":0";
  }
  // The spin text and the unrated digit are joined into one field; for example, tournament "3" and
  // unrated give "31", which readers split with / 10 and % 10.
  built += ":" + GetDialogValue(dialogValues, "Spintourn") +
           (DialogSwitch(dialogValues, "InvUnrated") ? "1" : "0");
  built += ":" + GetDialogValue(dialogValues, "Comment");
  record = std::move(built);
}

std::string InvitationSummary(InvitationGame game, std::string_view record) {
  const int kind = GetFieldInt(record, 1);
  // Both a new and a resumed received kind read "From"; every other kind reads "To".
  std::string summary = IsReceivedKind(kind) ? "From " : "To ";
  summary += GetField(record, 2);
  if (IsResumeKind(kind)) return summary + ", Resume";

  const std::string length = GetField(record, 3);
  summary += ", ";
  if (game == InvitationGame::Backgammon) {
    // Index 0, plain backgammon, adds no word; variant numbers outside 1 to 4 add none either.
    static constexpr const char* kVariantWords[] = {"", "Nack ", "Hyper ", "Long ", "Tapa "};
    const int variant = GetFieldInt(record, 4) / 1000;
    if (variant >= 1 && variant <= 4) summary += kVariantWords[variant];
    summary += length == kUnlimitedMatch ? "unlimited match" : length + " pt match";
  } else {
    const std::string seconds = GetField(record, 4);
    summary += length + "min";
    // A time of "0" seconds is left out, so "5" and "0" give "5min".
    if (seconds != "0") summary += "+" + seconds + "s/move";
  }
  if (GetFieldInt(record, 6) % 10 != 0) summary += " unrated";
  return summary;
}

// Only colours 1 and 2 swap; any other value, such as 3, leaves the record unchanged.
std::string InvertedInvitation(std::string_view record) {
  const std::string colour = GetField(record, 5);
  if (colour == "1") return channel::ReplaceField(record, 5, "2");
  if (colour == "2") return channel::ReplaceField(record, 5, "1");
  return std::string(record);
}

}  // namespace plugin
