/*
 * Builds what the host shows for a game. StatusLine says whose turn it is and what to do,
 * OptionsText lists the variant and rule flags, and StatusCommands combines both with names,
 * scores and pip counts into one command list. Rewording either helper therefore changes the
 * host's display.
 */
#include "backgammon/status_texts.h"

#include "backgammon/cube_rules.h"

#include "plugin/xstring.h"

namespace backgammon {

namespace {

constexpr const char* kLineBreak = "\r\n";
// A match of this length is shown with no " / length" after the scores.
constexpr int UnlimitedMatchLength = 99999;

std::string MatchLengthText(const TGame& game) {
  if (game.MatchLength == UnlimitedMatchLength) return {};
  return " / " + std::to_string(game.MatchLength);
}

std::string InBrackets(const std::string& options) {
  return options.empty() ? std::string() : "(" + options + ")";
}

}  // namespace

std::string StatusLine(const TGame& game) {
  // Any Turn other than White, including 0, reads as Black's turn; the local player to act
  // overrides both with "Your turn".
  std::string line = game.Turn == SideWhite ? "White's turn" : "Black's turn";
  if (IsLocalToAct(game)) line = "Your turn";
  switch (game.State) {
    case StateRollOrDouble: line += CanDouble(game) ? ": roll or double" : ": roll"; break;
    case StateDoubleOffered: line += ": waiting opponent"; break;
    case StateDoubleReceived: line += ": accept or refuse"; break;
    case StateCheckerMove: line += ": checker move"; break;
    case StateMoveDone: line += ": Click dice to send"; break;
    // Game and match over replace the turn text instead of extending it.
    case StateGameOver: line = "End of Game"; break;
    case StateMatchOver: line = "End of Match"; break;
    case StateRoll: line += ": roll"; break;
    default: break;
  }
  // A pending reply overrides every state's text, the end of a game included.
  if (game.WaitingReply) line = "Waiting for opponent reply";
  return line;
}

std::string OptionsText(const TGame& game) {
  std::string options;
  switch (game.Variant) {
    case VariantNackGammon: options += "Nack "; break;
    case VariantHyperGammon: options += "Hyper "; break;
    case VariantLongGammon: options += "Long"; break;
    case VariantTapa: options += "Tapa"; break;
    default: break;
  }
  if (game.Crawford) options += "C ";
  if (game.Jacoby) options += "J ";
  if (game.Unrated) options += "UR ";
  // Each flag leaves a trailing space, which the trim removes; e.g. NackGammon with Crawford gives
  // "Nack C".
  return plugin::TrimSpaces(options);
}

plugin::CommandList StatusCommands(const TGame& game) {
  // No options give no brackets at all; "Nack C" becomes "(Nack C)".
  const std::string options = InBrackets(OptionsText(game));
  const std::string matchLength = MatchLengthText(game);
  const std::string whitePips = std::to_string(PipCount(game.Board, SideWhite));
  const std::string blackPips = std::to_string(PipCount(game.Board, SideBlack));

  // Black's caption puts the pip count on its first line, White's on its last; the combined
  // caption shows only the C and UR flags, not the variant.
  const std::string blackCaption = "Pip=" + blackPips + kLineBreak + game.BlackName + ": " +
                                   std::to_string(game.BlackScore) + matchLength + options;
  const std::string whiteCaption = game.WhiteName + ": " + std::to_string(game.WhiteScore) +
                                   matchLength + options + kLineBreak + "Pip=" + whitePips;
  const std::string bothCaption =
      game.WhiteName + ": " + std::to_string(game.WhiteScore) + " - " + game.BlackName + ": " +
      std::to_string(game.BlackScore) + matchLength + (game.Crawford ? "(C)" : "") +
      (game.Unrated ? " (UR)" : "") + kLineBreak + "Pip= " + whitePips + "-" + blackPips;

  plugin::CommandList list;
  list.Add("TimerON", "0");
  list.Add("Turn", IsLocalToAct(game) ? "on" : "off");
  list.Add("Display", StatusLine(game));
  list.Rtti("MainForm", "GameData", "caption", blackCaption);
  list.Rtti("MainForm", "GameData2", "caption", whiteCaption);
  list.Rtti("MainForm", "GameData3", "caption", bothCaption);
  return list;
}

}  // namespace backgammon
