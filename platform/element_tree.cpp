/*
 * Builds a flat list of elements by walking every top-level window, then, for each window, the
 * controls its handler reports and then its child windows, recursively. Parent links are list
 * indices, so an element's parent always comes before it. FindElement rebuilds the whole list on
 * every call, and ClickElement uses it to inject a click at the centre of a match.
 */
#include "platform/element_tree.h"

#include "platform/input.h"
#include "platform/window_state.h"

namespace platform {
namespace {

void AddWindow(WindowId window, const std::string& form, int parent,
               std::vector<Element>& elements) {
  const detail::WindowRecord* record = detail::Find(window);
  if (!record) return;
  Element self;
  self.Name = record->Name;
  self.Caption = record->Caption;
  self.Class = record->Class;
  self.ScreenRect = ScreenRect(window);
  self.Visible = record->Visible;
  self.Showing = IsShowing(window);
  self.Enabled = IsEnabled(window);
  self.Windowed = true;
  self.Window = window;
  self.Form = form;
  self.Parent = parent;
  // The index is taken before the push, so it is this window's own position, which its drawn
  // controls and child windows store as Parent.
  int index = static_cast<int>(elements.size());
  elements.push_back(self);

  std::vector<ElementInfo> drawn;
  if (record->Handler) record->Handler->ListElements(drawn);
  for (ElementInfo& info : drawn) {
    Element element;
    element.Name = std::move(info.Name);
    element.Caption = std::move(info.Caption);
    element.Class = std::move(info.Class);
    // Reported bounds are relative to the window's top-left corner: bounds at (5, 5) in a window
    // at (100, 200) land at (105, 205).
    element.ScreenRect = info.Bounds.Offset(self.ScreenRect.Left, self.ScreenRect.Top);
    element.Visible = info.Visible;
    element.Showing = info.Visible && self.Showing;
    element.Enabled = info.Enabled;
    element.Window = window;
    element.Form = form;
    element.Parent = index;
    elements.push_back(std::move(element));
  }
  std::vector<WindowId> children = Children(window);
  // Walking Children in reverse yields the front-to-back order that ElementTree promises.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    AddWindow(*child, form, index, elements);
  }
}

}  // namespace

std::vector<Element> ElementTree() {
  std::vector<Element> elements;
  for (WindowId top : TopLevelWindows()) AddWindow(top, Name(top), -1, elements);
  return elements;
}

std::optional<Element> FindElement(std::string_view name, std::string_view form) {
  std::optional<Element> hidden;
  for (Element& element : ElementTree()) {
    if (element.Name != name || (!form.empty() && element.Form != form)) continue;
    // A showing match wins at once; otherwise the first hidden match seen is kept as the fallback.
    if (element.Showing) return std::move(element);
    if (!hidden) hidden = std::move(element);
  }
  return hidden;
}

bool ClickElement(std::string_view name, std::string_view form, MouseButton button) {
  std::optional<Element> element = FindElement(name, form);
  if (!element || !element->Showing || element->ScreenRect.Empty()) return false;
  const Rect& r = element->ScreenRect;
  // Integer halves: a rectangle from (10, 20) to (31, 41) is clicked at (20, 30).
  InjectClick(r.Left + r.Width() / 2, r.Top + r.Height() / 2, button);
  return true;
}

}  // namespace platform
