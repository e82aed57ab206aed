/*
 * Splits a CommandList into commands at '|', and each command into a verb and fields at ':'.
 * SplitCommands hands each piece to ReadCommand, which asks FixedFieldCount how many leading
 * fields to split off. For those verbs the last field keeps any further colons, so free text stays
 * whole.
 */
#include "host/command_reader.h"

namespace host {

// -1 splits at every colon; 0 keeps the whole rest after the verb as one field.
int FixedFieldCount(std::string_view verb) {
  if (verb == "RTTI") return 3;  // form, control, property, then the value
  if (verb == "Display" || verb == "Event" || verb == "Message") return 0;
  if (verb == "Question") return 2;  // slot, number, then the text
  return -1;
}

namespace {

Command ReadCommand(std::string_view text) {
  Command command;
  command.text = std::string(text);
  std::size_t colon = text.find(':');
  command.verb = std::string(text.substr(0, colon));
  // A command without a colon has the whole text as its verb and no fields.
  if (colon == std::string_view::npos) return command;
  std::string_view rest = text.substr(colon + 1);
  int fixed = FixedFieldCount(command.verb);
  for (;;) {
    // With "Question:1:7:a:b" fixed starts at 2, giving the fields "1", "7" and "a:b". A verb of
    // -1 never reaches 0, so it splits at every colon.
    bool last = fixed == 0;
    std::size_t at = last ? std::string_view::npos : rest.find(':');
    command.fields.emplace_back(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest = rest.substr(at + 1);
    if (fixed > 0) --fixed;
  }
  return command;
}

}  // namespace

std::vector<Command> SplitCommands(std::string_view commandList) {
  std::vector<Command> commands;
  // An empty list gives no commands, and a trailing '|' adds none: "A|" gives one command. "A||B"
  // gives an empty command between the two.
  while (!commandList.empty()) {
    std::size_t bar = commandList.find('|');
    commands.push_back(ReadCommand(commandList.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    commandList.remove_prefix(bar + 1);
  }
  return commands;
}

}  // namespace host
