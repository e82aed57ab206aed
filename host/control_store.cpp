/*
 * Stores control property values in one map, keyed by the form, control and property names in
 * lower case and joined by line breaks. Set overwrites, Get reports a value that was never set as
 * absent, and Value turns that absence into "".
 */
#include "host/control_store.h"

#include "platform/ascii.h"

namespace host {

std::string ControlStore::KeyOf(std::string_view form, std::string_view control,
                                std::string_view property) {
  std::string key;
  // The two extra characters are the separators between the three parts.
  key.reserve(form.size() + control.size() + property.size() + 2);
  for (std::string_view part : {form, control, property}) {
    if (!key.empty()) key += '\n';  // no name holds a line break, so keys stay distinct
    key += platform::LowerAscii(part);
  }
  return key;
}

void ControlStore::Set(std::string_view form, std::string_view control, std::string_view property,
                       std::string_view value) {
  // Names that differ only in ASCII case map to one entry, so the last write wins.
  values_[KeyOf(form, control, property)] = std::string(value);
}

std::optional<std::string> ControlStore::Get(std::string_view form, std::string_view control,
                                             std::string_view property) const {
  auto found = values_.find(KeyOf(form, control, property));
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string ControlStore::Value(std::string_view form, std::string_view control,
                                std::string_view property) const {
  // A value set to "" and a value never set look the same here; use Get to tell them apart.
  return Get(form, control, property).value_or("");
}

}  // namespace host
