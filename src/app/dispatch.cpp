// Routes Click and MouseDown by control to the handlers of the board, the modes and the panels.
#include "app/dispatch.h"

#include "app/form1.h"
#include "app/panels.h"
#include "board/answer_view.h"
#include "board/placement.h"
#include "modes/proverb_mode.h"
#include "modes/selector.h"
#include "modes/symbol_modes.h"

namespace porumea {
namespace {

template <std::size_t N>
int indexIn(const std::array<Control, N>& array, const Control& control) {
  const auto* first = array.data();
  if (&control >= first && &control < first + N) return static_cast<int>(&control - first);
  return -1;
}

}  // namespace

bool dispatch(Form1& form, const Control& control, Event event) {
  // A hidden control cannot be clicked in the window, so it takes no event here either.
  if (!control.visible()) return false;
  if (event == Event::MouseDown) {
    const int tile = indexIn(form.Label16, control);
    if (tile < 0) return false;
    onLabel16MouseDown(form, tile);
    return true;
  }

  if (indexIn(form.Label16, control) >= 0) {
    onLabel16Click(form);
    return true;
  }
  if (const int cell = indexIn(form.Label19, control); cell >= 0) {
    onLabel19Click(form, cell);
    return true;
  }
  using Handler = void (*)(Form1&);
  const std::pair<const Control*, Handler> buttons[] = {
      {&form.Command1, onCommand1Click},   {&form.Command2, onCommand2Click},   {&form.Command3, onCommand3Click},
      {&form.Command4, onCommand4Click},   {&form.Command5, onCommand5Click},   {&form.Command6, onCommand6Click},
      {&form.Command7, onCommand7Click},   {&form.Command8, onCommand8Click},   {&form.Command9, onCommand9Click},
      {&form.Command10, onCommand10Click}, {&form.Command11, onCommand11Click}, {&form.Command12, onCommand12Click},
      {&form.Command13, onCommand13Click}, {&form.Command14, onCommand14Click},
  };
  for (const auto& [button, handler] : buttons) {
    if (button == &control) {
      handler(form);
      return true;
    }
  }
  return false;
}

}  // namespace porumea
